/*
 * Builds a new JScript control for each call and returns its encodeURI of the text.
 */
#include "data/EncodeUri.h"

#include "data/ScriptControlHost.h"

namespace orvane {

std::string EncodeUri(std::string_view text) {
    ScriptControlHost host;
    CreateJScriptControl(host);
    return host.Run("encodeURI", std::string(text));
}

}  // namespace orvane
