#pragma once
// Which script HSP用スクリプトの生成 writes for a scenario file: the HSP 2.x
// script (.as, the default) or the HSP 3 script (.hsp). The picker's row the
// author chose last is kept per scenario file in the user's settings.
#include <QString>

namespace velmora {

enum class ScriptKind { Hsp2, Hsp3 };

// The extension of the kind's script, with its dot.
QString scriptExtension(ScriptKind kind);
// The kind last chosen for the scenario at scenarioPath; HSP 2.x for one
// never built, and for an untitled scenario (empty path).
ScriptKind rememberedScriptKind(const QString& scenarioPath);
void rememberScriptKind(const QString& scenarioPath, ScriptKind kind);

} // namespace velmora
