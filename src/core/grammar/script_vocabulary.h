#pragma once
// The names a generated script and the play-test engine share: the labels and
// variables of the runtime prelude that the page statements call and set and
// that the player looks up. Spelled as the prelude writes them; HSP does not
// mind case, and the player looks names up folded (folded()).
#include <array>
#include <string>
#include <string_view>

namespace velmora::vocabulary {

// Labels. A page's block starts at "*" + PageLabel + its number; the
// prelude's start-up jumps to page 1.
inline constexpr std::string_view PageLabel = "Page";
inline constexpr std::string_view ClearPageLabel = "ClearPage";   // redraws the background, text back to the top
inline constexpr std::string_view PressKeyLabel = "PressKey";     // waits for a key
inline constexpr std::string_view PressKeyLoopLabel = "PressKeyLoop";   // the waiting loop of PressKey
inline constexpr std::string_view ChoiceLabel = "Choice";         // waits for a key from 1 to Number
inline constexpr std::string_view ExitGameLabel = "ExitGame";
inline constexpr std::string_view DataSaveLabel = "DataSave";     // writes D to DataFileName
inline constexpr std::string_view DataLoadLabel = "DataLoad";     // reads D from DataFileName
inline constexpr std::string_view EffectLabel = "Effect_ShowPic"; // + 1 to 4: reveals buffer 4
inline constexpr std::string_view WindowLabel = "Window";
inline constexpr std::string_view FullScreenLabel = "FullScreen";

// Variables.
inline constexpr std::string_view ChoiceCountVariable = "Number";   // how many keys Choice takes
inline constexpr std::string_view ChoiceTakenVariable = "GoPage";   // the key Choice returned with
inline constexpr std::string_view DataVariable = "D";               // the author's D.0 to D.99
inline constexpr std::string_view DataFileNameVariable = "DataFileName";
inline constexpr std::string_view QuickSaveVariable = "QuickSave";          // + slot: the key saves
inline constexpr std::string_view QuickSaveFileVariable = "QuickSaveFile";  // + slot: to this file
inline constexpr std::string_view BlackScreenVariable = "BlackScreen";

// The variables of the prelude and of the page statements, which are not the
// author's own: the single names, then the families of a name and one digit.
inline constexpr std::array<std::string_view, 25> RuntimeVariables = {
    DataVariable, "Note", "Note2", "Tmp", "SLength", "ESC", ChoiceTakenVariable, ChoiceCountVariable,
    "MainWindow", "LastDrawMode", "LastDrawMaterial", "LastDrawMaterialR", "LastDrawMaterialG",
    "LastDrawMaterialB", "LastMaterialSizeX", "LastMaterialSizeY", "LastTextColorR", "LastTextColorG",
    "LastTextColorB", BlackScreenVariable, "DataNumber", DataFileNameVariable, QuickSaveVariable, "LastCsrX",
    "LastCsrY"};
inline constexpr std::array<std::string_view, 4> RuntimeVariableFamilies = {"Key", "F", QuickSaveVariable,
                                                                           QuickSaveFileVariable};

// A name as the player keeps it: ASCII letters in lower case.
inline std::string folded(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace velmora::vocabulary
