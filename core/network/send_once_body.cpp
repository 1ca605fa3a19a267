/*
 * Serves a byte array as a device that can be read through once: reads and forward seeks advance
 * one position, which nothing moves back.
 */
#include "core/network/send_once_body.h"

#include <algorithm>
#include <cstring>

namespace zendor {

SendOnceBody::SendOnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes))
{
    // Unbuffered, so QIODevice reads nothing ahead and position_ stays at the byte the reader has
    // reached.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SendOnceBody::seek(qint64 position)
{
    // Only forward: going back is sending the same bytes again.
    if (position < position_ || position > bytes_.size())
        return false;
    position_ = position;
    return QIODevice::seek(position);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, bytes_.size() - position_);
    if (count <= 0)
        return 0;
    std::memcpy(data, bytes_.constData() + position_, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

qint64 SendOnceBody::writeData(const char*, qint64)
{
    return -1;
}

} // namespace zendor

#include "moc_send_once_body.cpp"
