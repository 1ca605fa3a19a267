#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zendor::test {

// A folder on a small file system of its own (a tmpfs), to be filled to the last byte or made
// read-only, so writes there fail as they do on a full or read-only disk. Mounting needs root,
// which CI has; elsewhere `unavailable()` says why, for the test to skip with.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes = 512)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        if (!mountPoint_.isValid()) {
            problem_ = QStringLiteral("no temporary folder to mount on");
        } else if (::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            problem_ = QStringLiteral("cannot mount a small tmpfs (%1): run as root, as CI does")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            mounted_ = true;
        }
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Why there is none; empty once it is mounted.
    QString unavailable() const { return problem_; }
    QString path() const { return mountPoint_.path(); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    // Takes every free byte: the next write of anyone fails with "no space left".
    void fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    // Gives the space back.
    void makeRoom() { QFile::remove(filePath(kFiller)); }
    // Every write fails from now on; false when the system refused.
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    static inline const QString kFiller = QStringLiteral(".filler");
    QTemporaryDir mountPoint_;
    QString problem_;
    bool mounted_ = false;
};

} // namespace zendor::test
