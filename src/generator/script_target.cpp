/*
 * Encodes a target's prelude on the first request and keeps the outcome, even a failed one, for
 * later calls.
 */
#include "generator/script_target.h"

#include "core/text/cp932.h"

namespace velmora {

const std::string& ScriptTarget::preludeBytes() const
{
    std::call_once(preludeOnce_, [this] {
        // Built aside, so a failure leaves no partial prelude.
        std::string made;
        for (const auto line : preludeLines()) {
            if (!encodeCp932(line, made))
                return;
            made += "\r\n";
        }
        preludeBytes_ = std::move(made);
    });
    return preludeBytes_;
}

} // namespace velmora
