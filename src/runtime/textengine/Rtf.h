// The RTF the engine reads and writes: \rtf1 \ansi \ansicpg \fonttbl \colortbl \f \fs \cf \b \i
// \ul \strike \up \dn \par \pard \plain \ql \qc \qr \li \ri \fi \uN \ucN \'hh and the usual
// symbols; other destinations ({\* ...}, \stylesheet, \info, \pict, ...) are skipped. Reading is
// one pass with bounded depth, tables and output, so any input ends in linear time.
#pragma once

#include <string>
#include <string_view>

#include "runtime/textengine/Document.h"

namespace orvane::textengine {

struct RtfLimits {
    std::size_t maxUnits = std::size_t(16) << 20;  // text units read; the rest is dropped
    int maxDepth = 256;                            // deeper groups are read as plain groups' text
    int maxTableEntries = 4096;                    // fonts and colours
};

struct RtfText {
    bool ok = false;  // false: the bytes are not RTF
    Fragment fragment;
    ParaStyle lastParagraph;  // the style of the paragraph that ends without a mark
};

RtfText ReadRtf(std::string_view bytes, const RunStyle& base, const ParaStyle& basePara,
                const RtfLimits& limits = {});
// `lastParagraph` styles the text after the fragment's last mark.
std::string WriteRtf(const Fragment& fragment, const ParaStyle& lastParagraph);

}  // namespace orvane::textengine
