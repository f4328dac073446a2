#include "ui/command_insertion.h"

namespace velmora {

CommandInsertion::CommandInsertion(QWidget* owner, Document& document, UiServices& services, QObject* parent)
    : QObject(parent), owner_(owner), document_(document), services_(services)
{
}

bool CommandInsertion::trigger(const QString& menuItemName)
{
    // TODO: the insertion commands are not built yet.
    return false;
}

} // namespace velmora
