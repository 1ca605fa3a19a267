#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace zendor::shell {

// The section pages' tab bar: a light grey pill with a filled pill behind the selected tab.
// Each tab is a button (Tab moves between them, Space or Enter selects).
class PillTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 43;
    static constexpr double kRadius = 17;
    static constexpr int kInset = 4;

    PillTabBar(const QStringList& labels, int width, QWidget* parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* tab(int index) const;

signals:
    void tabTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* group_;
};

} // namespace zendor::shell
