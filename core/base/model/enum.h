#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <QString>

// Describes an enumeration at namespace scope, so that its values print as
// "Name.value" and take part in generated equality and hash.
#define ZENDOR_ENUM(Enum, ...)                                                                                         \
    BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)                                                                             \
    [[maybe_unused]] inline QString zendorEnumName(Enum)                                                               \
    {                                                                                                                  \
        return QStringLiteral(#Enum);                                                                                  \
    }
