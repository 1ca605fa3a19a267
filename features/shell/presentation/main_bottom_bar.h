#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <vector>

namespace zendor::shell {

struct BottomBarEntry {
    QString label;
    QString offIcon;
    QString onIcon;
    // Whether the unselected icon takes the palette's icon colour.
    bool tintOffIcon = true;
};

class BottomBarItem;

// The shell's bottom navigation: one item per section, the selected one with its "on" icon.
// A tap on any item, the selected one included, is reported.
class MainBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 28;

    explicit MainBottomBar(const std::vector<BottomBarEntry>& entries, QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QAbstractButton* item(int index) const;
    // The picture of item index, which the first-run tour points at.
    QWidget* icon(int index) const;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<BottomBarItem*> items_;
    int current_ = 0;
};

} // namespace zendor::shell
