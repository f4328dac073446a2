#pragma once
// The keys a game reads, by their Windows virtual-key codes (space 32, Esc 27,
// 1–9 49–57, F1–F9 112–120). A press is kept until the game has read the key
// at least once, so that a quick tap between two of its reads is not lost.
#include <QSet>

namespace velmora {

// The virtual-key code of a Qt key the game can read, or 0.
int virtualKeyOf(int qtKey);

class PlayKeys {
public:
    void press(int code);
    void release(int code);
    // Whether the key is down; reading it lets go of a tap already released.
    bool read(int code);
    void clear();

private:
    QSet<int> held_;
    QSet<int> unread_;
};

} // namespace velmora
