#pragma once

#include <QString>

namespace zendor {

// The platform's share sheet, reached through the sharing channel.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const QString& text, const QString& subject) = 0;
};

// The product's Persian name, the subject of everything the app shares.
inline const QString shareSubject = QStringLiteral("زندور");

inline void shareText(ShareSheet& sheet, const QString& text)
{
    sheet.share(text, shareSubject);
}

} // namespace zendor
