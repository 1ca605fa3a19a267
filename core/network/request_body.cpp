#include "core/network/request_body.h"

#include "core/network/app_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QUrl>

#include <array>
#include <string_view>
#include <vector>

namespace zendor {
namespace {

QHttpPart textPart(const QString& name, const QString& text)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(text.toUtf8());
    return part;
}

QHttpPart filePart(const QString& name, const FormFile& file, QHttpMultiPart* owner)
{
    auto device = std::make_unique<QFile>(file.path);
    if (!device->open(QIODevice::ReadOnly)) {
        qWarning("form file cannot be opened: %s", qUtf8Printable(device->errorString()));
        throw AppException();
    }
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    part.setHeader(
        QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(name, QFileInfo(file.path).fileName()));
    part.setBodyDevice(device.get());
    device.release()->setParent(owner);
    return part;
}

constexpr std::array<std::string_view, 14> secretKeys = {
    "access", "refresh", "token",    "access_token",     "refresh_token", "fcm_token",     "firebase_token",
    "code",   "otp",     "password", "user_card_number", "card_number",   "national_code", "redirect_url",
};

bool isSecretKey(const std::string& key)
{
    for (const std::string_view secret : secretKeys)
        if (key == secret)
            return true;
    return false;
}

// How deep a logged body is shown; deeper values are elided, which bounds the walk below
// and the recursion of the dump that follows it.
constexpr int kLoggedDepth = 32;
// The most of a body one log line carries.
constexpr qsizetype kLoggedChars = 16 * 1024;

// Masks secrets and elides what lies deeper than kLoggedDepth, without recursion.
void maskForLog(Json& root)
{
    struct Pending {
        Json* value;
        int depth;
    };
    std::vector<Pending> pending{{&root, 0}};
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        if (!at.value->is_structured())
            continue;
        if (at.depth == kLoggedDepth) {
            *at.value = "…";
            continue;
        }
        if (at.value->is_object()) {
            for (auto it = at.value->begin(); it != at.value->end(); ++it) {
                if (isSecretKey(it.key()) && !it.value().is_null())
                    it.value() = "***";
                else
                    pending.push_back({&it.value(), at.depth + 1});
            }
        } else {
            for (Json& element : *at.value)
                pending.push_back({&element, at.depth + 1});
        }
    }
}

QString capped(QString text, qsizetype bodyBytes)
{
    if (text.size() <= kLoggedChars)
        return text;
    qsizetype cut = kLoggedChars;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    return text + QStringLiteral("… [%1 bytes in all]").arg(bodyBytes);
}

} // namespace

QString sentText(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return json::toQString(value);
    return QString::fromStdString(value.dump());
}

QUrlQuery toUrlQuery(const Json& parameters)
{
    QUrlQuery query;
    if (parameters.is_null())
        return query;
    if (!parameters.is_object()) {
        qWarning("query parameters must be an object");
        throw AppException();
    }
    // Given encoded, so "+", "%", "&" and "=" in a key or value reach the server as they are.
    const auto encoded = [](const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        const QString key = encoded(QString::fromStdString(it.key()));
        if (it.value().is_array()) {
            for (const Json& element : it.value())
                query.addQueryItem(key, encoded(sentText(element)));
        } else {
            query.addQueryItem(key, encoded(sentText(it.value())));
        }
    }
    return query;
}

FormData toFormData(const Json& object)
{
    if (!object.is_object()) {
        qWarning("form data must be a map");
        throw AppException();
    }
    FormData form;
    for (auto it = object.begin(); it != object.end(); ++it)
        form.fields.emplace_back(QString::fromStdString(it.key()), it.value());
    return form;
}

std::unique_ptr<QHttpMultiPart> toMultipart(const FormData& form)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : form.fields) {
        if (const auto* file = std::get_if<FormFile>(&value))
            multipart->append(filePart(name, *file, multipart.get()));
        else
            multipart->append(textPart(name, sentText(std::get<Json>(value))));
    }
    return multipart;
}

QString loggableBody(const QByteArray& body)
{
    Json parsed = json::parseOrDiscarded(std::string_view(body.constData(), body.size()));
    if (parsed.is_discarded()) {
        // JSON that cannot be read (cut, or nested past the limit) may hold secrets the
        // masking never saw: only its size is logged. Other text (an error page) is logged.
        const QByteArray start = body.trimmed().left(1);
        if (start == "{" || start == "[")
            return QStringLiteral("[%1 bytes of JSON that cannot be read]").arg(body.size());
        return capped(QString::fromUtf8(body), body.size());
    }
    maskForLog(parsed);
    return capped(QString::fromStdString(parsed.dump()), body.size());
}

} // namespace zendor
