#include "platform/system/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Every byte at every place of texts of every length up to past two groups of eight: the pass of
// eight bytes at a time and its short last group case each text as casing it a character at a
// time does, into other memory and in place, and refuse it exactly when a byte is beyond ASCII.
TEST(AsciiCaseTest, CasesEveryByteAtEveryPlaceAsACharacterAtATime)
{
    // Letters of both cases, the bytes around them and others.
    const std::string base = "aZ@[`{mQ0z~Ab9yY_Kc";
    for (std::size_t size = 1; size <= base.size(); ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                for (const bool upper : {true, false}) {
                    std::string text = base.substr(0, size);
                    text[at] = char(byte);
                    std::string expected = text;
                    for (char& c : expected)
                        c = sys::ascii::Cased(c, upper);
                    const bool ascii = byte < 0x80;
                    std::string out(size, '#');
                    std::string inPlace = text;
                    const bool cased = sys::ascii::Cased(std::string_view(text), out.data(), upper);
                    const bool casedInPlace = sys::ascii::Cased(std::string_view(inPlace), inPlace.data(), upper);
                    if (cased != ascii || casedInPlace != ascii || (ascii && (out != expected || inPlace != expected))) {
                        ADD_FAILURE() << "size " << size << ", byte " << byte << " at " << at << ", upper " << upper
                                      << ": " << out << " / " << inPlace << " for " << expected;
                        return;
                    }
                }
            }
        }
    }
    std::string empty;
    EXPECT_TRUE(sys::ascii::Cased(std::string_view(empty), empty.data(), true));
}

}  // namespace
