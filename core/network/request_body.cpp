/*
 * Turns JSON values and form fields into what a request sends: a URL query or a multipart body.
 * Both paths share one rule for writing a value as text, so a value reads the same in either.
 * Input of the wrong shape, or a file that cannot be opened, is logged and thrown as a plain
 * AppException before anything is returned.
 */
#include "core/network/request_body.h"

#include "core/network/app_exception.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QUrl>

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
    // The part only points to the device and reads it while the form is being sent, so the file
    // must live as long as the multipart. Until the release below, the unique_ptr still closes it
    // if something throws.
    part.setBodyDevice(device.get());
    device.release()->setParent(owner);
    return part;
}

} // namespace

QString sentText(const Json& value)
{
    if (value.is_null())
        return {};
    // Dumping a string would put JSON quotes around it: "a" is sent as a, while 12 and true go out
    // in their JSON form.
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
        // {"id": [1, 2], "q": null} becomes id=1&id=2&q=, and an empty array adds no item at all.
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
    // Null is refused here, although a query takes it as having no parameters.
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
    // Owns the opened files through their parts' devices, so a later field that throws releases
    // those already added.
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : form.fields) {
        if (const auto* file = std::get_if<FormFile>(&value))
            multipart->append(filePart(name, *file, multipart.get()));
        else
            multipart->append(textPart(name, sentText(std::get<Json>(value))));
    }
    return multipart;
}

} // namespace zendor
