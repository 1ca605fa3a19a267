#pragma once

#include <QWidget>

namespace zendor {

// Nothing at all: a widget that takes no room, for places that show nothing in some states.
class EmptyBox : public QWidget {
    Q_OBJECT
public:
    explicit EmptyBox(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace zendor
