#pragma once

#include <QByteArray>
#include <QString>

namespace zendor {

// `delete` is a keyword, hence `delete_`; the text form still reads "RequestType.delete".
enum class RequestType { post, get, put, delete_ };

inline QByteArray httpVerb(RequestType type)
{
    switch (type) {
    case RequestType::post:
        return "POST";
    case RequestType::get:
        return "GET";
    case RequestType::put:
        return "PUT";
    case RequestType::delete_:
        return "DELETE";
    }
    return "GET";
}

inline QString zendorToText(RequestType type)
{
    return QStringLiteral("RequestType.") + QString::fromLatin1(httpVerb(type)).toLower();
}

} // namespace zendor
