#pragma once
// The fonts a game's text is drawn with: the face the script selects, or a
// Japanese face of the system when that one is missing (Mincho for a Mincho
// face, Gothic otherwise), said once per missing face.
#include <QFont>
#include <QHash>
#include <QSet>
#include <functional>

#include "player/host.h"

namespace velmora {

class PlayFonts {
public:
    explicit PlayFonts(std::function<void(const QString&)> notice) : notice_(std::move(notice)) {}

    // The font the game asks for: its size in pixels, its style bits, no smoothing
    // (the game's text is drawn in exactly its colour, as HSP's GDI text is).
    QFont font(const player::FontSpec& wanted);

private:
    QString familyFor(const QString& face);

    std::function<void(const QString&)> notice_;
    QHash<QString, QString> families_;
};

// The notice when the face is missing and fallback stands in for it.
QString missingFontNotice(const QString& face, const QString& fallback);

} // namespace velmora
