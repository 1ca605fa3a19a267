#pragma once

#include <QObject>
#include <QSet>

#include <optional>

class QWidget;

namespace zendor {

// Drops the input aimed at a widget that began before the widget appeared: the second click of
// a double click whose first click came before (a sheet opened by the first click would take
// the second on whatever row lies under the pointer), a button still held from before, and the
// repeats and release of a key held since before. Input that begins once it is shown passes.
class EarlierInputGuard : public QObject {
public:
    explicit EarlierInputGuard(QWidget& guarded);
    ~EarlierInputGuard() override;

    // From now on: what began before this moment is dropped. Call it when the widget appears.
    void start();
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool aimsAtGuarded(QObject* watched) const;
    bool dropsMouse(QEvent* event);
    bool dropsKey(QEvent* event);

    QWidget& guarded_;
    bool watching_ = false;
    // A press reached a widget since the start, so a double click can be the user's own.
    bool pressSinceStart_ = false;
    // Buttons down at the start, and a double click dropped whose release is still to come.
    Qt::MouseButtons heldFromBefore_;
    bool dropUntilRelease_ = false;
    // The last press before the start: a press within the double-click interval after it is
    // that double click's second click, which the toolkit hands on as a press of its own.
    std::optional<quint64> pressBeforeStart_;
    // Keys whose press came after the start; a repeat or release of any other began before.
    QSet<int> keysPressedSinceStart_;
};

} // namespace zendor
