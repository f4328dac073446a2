#pragma once
// ツール → "スクリプトの行から探す": HSP reports errors by script line; this
// asks for the line and shows the page and line of the scenario that produced
// it, from the script-line table of the script the scenario generates now.
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace velmora {

class Document;
class UiServices;

class ScriptLineLookup : public QObject {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;

    // Adds its item to menu. runner is the window's way to change the document.
    ScriptLineLookup(QWidget* owner, Document& document, UiServices& services, Runner runner, QMenu* menu);

    // Shows the origin of script line (from 1). False, after telling the
    // author why, when no scenario line produced it.
    bool goToScriptLine(long line);

    // Asks for the line number, then goes there.
    void ask();

private:
    QWidget* owner_;
    Document& document_;
    UiServices& services_;
    Runner runner_;
};

} // namespace velmora
