#pragma once

#include "core/network/request_options.h"

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <memory>

class QHttpMultiPart;

namespace zendor {

// The text a JSON value is sent as in a query or a form field: strings as they are,
// null as the empty text, everything else in its JSON form.
QString sentText(const Json& value);

// Arrays repeat their key. Anything but an object (or null) is a caller's error.
QUrlQuery toUrlQuery(const Json& parameters);

std::unique_ptr<QHttpMultiPart> toMultipart(const FormData& form);
// A JSON object's entries as text fields.
FormData toFormData(const Json& object);

} // namespace zendor
