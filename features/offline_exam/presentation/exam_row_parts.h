#pragma once

#include <QString>

#include <functional>

class QCheckBox;
class QWidget;

namespace zendor {
class AppTextField;
} // namespace zendor

namespace zendor::offline_exam {

// The parts the builder's course and package rows share.
namespace exam_row {

namespace texts {
inline const QString coefficient = QStringLiteral("ضریب درس");
inline const QString randomCount = QStringLiteral("تعداد سوال تصادفی ");
inline const QString packageName = QStringLiteral("نام بسته: ");
inline const QString random = QStringLiteral("تصادفی");
inline const QString sequential = QStringLiteral("ترتیبی");
inline const QString from = QStringLiteral("از");
inline const QString to = QStringLiteral("تا");
inline const QString total = QStringLiteral("تعداد سوال");
} // namespace texts

QString questionCountIcon();
// A check box with its title in bold, the box before the title.
QCheckBox* boldCheckBox(QWidget* parent);
// A numeric field named by its label for assistive tools.
AppTextField* numberField(const QString& label, const QString& iconAsset, QWidget* parent,
                          std::function<void(const QString&)> onChanged);
void setFieldLabel(AppTextField* field, const QString& label);
// Writes into a field without counting as an edit of the user.
void writeQuietly(AppTextField* field, const QString& text, bool& writing);

} // namespace exam_row
} // namespace zendor::offline_exam
