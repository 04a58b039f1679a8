// Between the records the host exchanges (CHARFORMAT, PARAFORMAT) and the engine's styles.
#pragma once

#include "runtime/textengine/Document.h"
#include "runtime/textengine/Records.h"

namespace orvane::textengine {

// `base` with the members the record's mask names.
RunStyle ApplyCharFormat(RunStyle base, const CharFormat& format);
CharFormat ToCharFormat(const RunStyle& style);
ParaStyle ApplyParaFormat(ParaStyle base, const ParaFormat& format);
ParaFormat ToParaFormat(const ParaStyle& style);

}  // namespace orvane::textengine
