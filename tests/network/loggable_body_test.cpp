/*
 * Checks the text loggableBody makes of a network body: whole JSON comes back compact with secret
 * values masked, faulty JSON is copied only up to the fault, and a body longer than 16 KiB is cut.
 * Where something is left out, the text must end with the marker built by tail, so that helper and
 * kLoggedBytes are the tests' model of the format.
 */
#include "core/network/loggable_body.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace zendor {
namespace {

// Has to equal the number of bytes loggableBody reads: the cut tests place their secrets around
// this offset.
constexpr qsizetype kLoggedBytes = 16 * 1024;

// Takes the whole body and not the shown part, because the marker gives the full size in bytes.
QString tail(const QByteArray& body)
{
    return QStringLiteral("… [%1 bytes in all]").arg(body.size());
}

TEST(LoggableBodyTest, JsonIsShownCompactWithEveryValueOfASecretKeyMasked)
{
    // A secret value becomes one "***" whatever its type, so [1,[2]] leaves no trace of its shape,
    // while null stays null. An escaped key is recognised by its decoded name but copied as it was
    // received.
    const struct {
        const char* name;
        QByteArray body;
        QString shown;
    } cases[] = {
        {"compact", R"({"data":{"name":"Sara"}})", R"({"data":{"name":"Sara"}})"},
        {"spaced", "{\n  \"data\" : [ 1, -2.5e3 ],\r\n\t\"ok\": true }\n", R"({"data":[1,-2.5e3],"ok":true})"},
        {"every kind of secret value",
         R"({"token":"T1","code":493817,"card_number":{"a":"B"},"otp":[1,[2]],"password":null,"name":"x"})",
         R"({"token":"***","code":"***","card_number":"***","otp":"***","password":null,"name":"x"})"},
        {"deep in lists", R"([{"a":[{"refresh":"R1"}]},{"access":"A1"}])",
         R"([{"a":[{"refresh":"***"}]},{"access":"***"}])"},
        {"an escaped key", R"({"tok\u0065n":"T2"})", R"({"tok\u0065n":"***"})"},
        {"a secret holding quotes and brackets", R"({"token":"a\"}]{b","x":{"code":{"s":"}"}}})",
         R"({"token":"***","x":{"code":"***"}})"},
        {"a secret's name as a value", R"({"kind":"token","x":"T3"})", R"({"kind":"token","x":"T3"})"},
        // The parser skips a byte order mark, so the mask does too.
        {"after a byte order mark", "\xEF\xBB\xBF{\"access\":\"A2\",\"n\":1}", R"({"access":"***","n":1})"},
        {"after a byte order mark and spacing", "\xEF\xBB\xBF \n[{\"refresh\":\"R2\"}]", R"([{"refresh":"***"}])"},
        {"not JSON", "<html>502 Bad Gateway</html>", "<html>502 Bad Gateway</html>"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Being an exact match, this also shows that a body given in full gets no size marker.
        EXPECT_EQ(loggableBody(c.body), c.shown);
    }
}

// Whatever follows the first thing that is not JSON is not shown: no secret can pass as
// something the copy took for a plain value.
TEST(LoggableBodyTest, JsonIsShownUpToWhereItStopsBeingJson)
{
    // The copy ends right before the faulty token, not at the last complete member. A string
    // holding a raw line break is left out whole, opening quote included.
    const struct {
        const char* name;
        QByteArray body;
        QString shown;
    } cases[] = {
        {"a missing comma", R"({"a":1 "token":"T4"})", R"({"a":1)"},
        {"a missing colon", R"({"token" "T5"})", R"({"token")"},
        {"a bare word", R"({"a":tokenT6})", R"({"a":)"},
        {"a bracket that does not match", R"({"a":[1}],"token":"T7"})", R"({"a":[1)"},
        {"a second value", R"({"a":1}{"token":"T8"})", R"({"a":1})"},
        {"a line break in a string", "{\"a\":\"x\ny\",\"token\":\"T9\"}", R"({"a":)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loggableBody(c.body), c.shown + tail(c.body));
    }
}

// Only the first 16 KiB are read, so the cut can fall anywhere, a secret included.
TEST(LoggableBodyTest, ACutBodyShowsNoPartOfASecret)
{
    const QByteArray secret = QByteArray("SECRET").repeated(400);
    // Pads the body so that ten bytes of value lie before the cut: for the 9-byte head "token":"
    // the pad is 16384 - 8 - 2 - 9 - 10 = 16355. Ten bytes hold SECRET or 493817 in full, so the
    // contains checks would notice an unmasked value.
    const auto cutInside = [&](const QByteArray& head, const QByteArray& value) {
        const QByteArray start = R"({"pad":")";
        const QByteArray pad(kLoggedBytes - start.size() - QByteArray(R"(",)").size() - head.size() - 10, 'x');
        return start + pad + R"(",)" + head + value + "}";
    };
    const struct {
        const char* name;
        QByteArray body;
        QString shownEnd;
    } cases[] = {
        {"in a string", cutInside(R"("token":")", secret + R"(")"), R"("token":"***")"},
        {"in an object", cutInside(R"("token":{"v":")", secret + R"("})"), R"("token":"***")"},
        {"in a number", cutInside(R"("code":)", QByteArray("4938170").repeated(20)), R"("code":"***")"},
        {"in an escaped key", cutInside(R"("tok\u0065n":")", secret + R"(")"), R"("tok\u0065n":"***")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.body.size(), kLoggedBytes);
        const QString shown = loggableBody(c.body);
        EXPECT_FALSE(shown.contains(QStringLiteral("SECRET"))) << shown.right(80).toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("493817"))) << shown.right(80).toStdString();
        EXPECT_TRUE(shown.endsWith(c.shownEnd + tail(c.body))) << shown.right(80).toStdString();
    }
}

TEST(LoggableBodyTest, ACutNeverSplitsACharacter)
{
    const QByteArray persian = QStringLiteral("سوال").toUtf8(); // two bytes a letter, after an odd start
    // The prefixes of 9 and 1 bytes leave 16375 and 16383 bytes before the cut, both odd, so it
    // falls inside a letter, once in JSON and once in plain text.
    for (const QByteArray& body :
         {"{\"text\":\"" + persian.repeated(kLoggedBytes / 4) + "\"}", "x" + persian.repeated(kLoggedBytes / 4)}) {
        const QString shown = loggableBody(body);
        EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter)) << shown.right(40).toStdString();
        EXPECT_TRUE(shown.endsWith(tail(body)));
    }
}

} // namespace
} // namespace zendor
