#pragma once
// The file menu's "Webゲームとして書き出し(&W)...": asks for the folder (the
// scenario must have been saved, since the pictures and sounds come from its
// folder), writes the game for the web into it, and on success note gets one
// line naming its index.html. Files the pages name but the folder lacks are
// listed with their page and line; the author may write the game all the
// same or go to the first of them. A failure to make the script is told with
// its page, line and command line, and that line is selected.
#include <QString>
#include <functional>

class QWidget;

namespace velmora {

class Document;
class DocumentMirror;
class UiServices;

void exportWebGameFromWindow(Document& document, DocumentMirror& mirror, UiServices& services, QWidget* owner,
                             const std::function<void(const QString&)>& note = {});

} // namespace velmora
