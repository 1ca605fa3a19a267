#pragma once

#include <QAbstractButton>

#include <optional>

class QVBoxLayout;

namespace zendor {
class TextLabel;
} // namespace zendor

namespace zendor::shell {

class ExpandArrow;

// A menu row whose whole rectangle takes a tap; Space and Enter press it too.
class SideMenuRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit SideMenuRow(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One entry: its icon at the start, its title, and at the end the number of cart rows, shown on
// the cart's entry only. A title with "پشتیبانی" stresses the words after it.
class SideMenuItem : public SideMenuRow {
    Q_OBJECT
public:
    SideMenuItem(const QString& title, const QString& icon, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    std::optional<int> badgeCount() const { return badgeCount_; }
    void setBadgeCount(std::optional<int> count);
    bool showsBadge() const;
    TextLabel* badge() const { return badgeText_; }

private:
    QString title_;
    std::optional<int> badgeCount_;
    QWidget* badge_;
    TextLabel* badgeText_;
};

// An expandable group: its bold title with the arrow at the start; a tap opens or closes it.
class SideMenuGroup : public QWidget {
    Q_OBJECT
public:
    SideMenuGroup(const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    SideMenuRow* header() const { return header_; }
    void addItem(SideMenuItem* item);
    const QList<SideMenuItem*>& items() const { return items_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

private:
    QString title_;
    SideMenuRow* header_;
    ExpandArrow* arrow_;
    QWidget* children_;
    QVBoxLayout* childLayout_;
    QList<SideMenuItem*> items_;
    bool expanded_ = true;
};

// The title as one or two labels; see SideMenuItem.
QWidget* sideMenuTitle(const QString& title, QWidget* parent);

} // namespace zendor::shell
