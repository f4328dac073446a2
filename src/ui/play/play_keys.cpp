/*
 * Turns Qt keys into codes and tracks them in two sets: one follows press and release, the other
 * remembers a press until read() consumes it.
 */
#include "ui/play/play_keys.h"

#include <Qt>

namespace velmora {

int virtualKeyOf(int qtKey)
{
    // Qt numbers these keys consecutively: Key_3 gives 49 + 2 = 51.
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9)
        return 49 + (qtKey - Qt::Key_1);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F9)
        return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Space)
        return 32;
    if (qtKey == Qt::Key_Escape)
        return 27;
    return 0;
}

void PlayKeys::press(int code)
{
    held_.insert(code);
    unread_.insert(code);
}

void PlayKeys::release(int code)
{
    held_.remove(code);
}

bool PlayKeys::read(int code)
{
    bool down = held_.contains(code) || unread_.contains(code);
    unread_.remove(code);
    return down;
}

void PlayKeys::clear()
{
    held_.clear();
    unread_.clear();
}

} // namespace velmora
