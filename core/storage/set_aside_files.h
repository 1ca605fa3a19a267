#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <vector>

namespace zendor {

// A file found unreadable and set aside, or one that could not be written, as the user is told
// of it: what it held, and so what is lost.
struct SetAsideNotice {
    QString title;
    QString message;

    bool operator==(const SetAsideNotice&) const = default;
};

// The files of one run set aside as unreadable or not written, each to be told to the user once, on the screen
// in front (core/widget/set_aside_files_notice.h). A report may come from any thread;
// `reported` follows it on the board's own.
class SetAsideFiles : public QObject {
    Q_OBJECT
public:
    void report(SetAsideNotice notice);
    // The notices not taken yet, oldest first; each is given once.
    std::vector<SetAsideNotice> take();

signals:
    void reported();

private:
    QMutex mutex_;
    std::vector<SetAsideNotice> untold_;
};

} // namespace zendor
