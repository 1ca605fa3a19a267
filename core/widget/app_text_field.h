#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace zendor {

enum class KeyboardType { text, name, number, phone, email, multiline };

struct AppTextFieldOptions {
    KeyboardType keyboardType = KeyboardType::text;
    // The suffix picture points back along the line, so a forward arrow points backwards.
    bool flipSuffixIcon = false;
    QString suffixIconAsset;
    QString prefixIconAsset;
    QString label;
    bool enabled = true;
    std::optional<int> maxLength;
    std::function<void()> onEditingComplete; // Enter in a one-line field
    int minLines = 1;
    int maxLines = 1;
    std::function<void(const QString&)> onChanged;
    bool autofocus = false;
};

// The shared text field: filled with surface, an outline of radius 10 and width 1.5 in the
// text colour, the label floating in a gap of the outline, optional tinted icons. Its text is
// set by the page's listeners through setText, never rebuilt from state.
class AppTextField : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRadius = 10;
    static constexpr double kBorderWidth = 1.5;
    static constexpr int kGapPadding = 4;

    explicit AppTextField(AppTextFieldOptions options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // For a label that follows data, such as a count that arrives later.
    void setLabel(const QString& label);
    const AppTextFieldOptions& options() const { return options_; }
    QWidget* editor() const;

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool labelFloats() const;
    void applyTheme();
    QWidget* makeIcon(const QString& asset, bool flipped);

    AppTextFieldOptions options_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
};

} // namespace zendor
