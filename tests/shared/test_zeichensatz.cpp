// Text in code page 1252 both ways: Latin-1, the 0x80..0x9F block, and characters it lacks.
#include "modZeichensatz.h"

#include <gtest/gtest.h>

TEST(Cp1252, TextToBytesAndBack)
{
    struct Fall {
        const char *text; // UTF-8
        QByteArray bytes;
        bool zurueck; // the bytes read back give the text
    } faelle[] = {
        {"Ort/Anlage\t\r\n", "Ort/Anlage\t\r\n", true},
        {"Stückliste Größe ß µ °C ²", "St\xFC" "ckliste Gr\xF6\xDF" "e \xDF \xB5 \xB0" "C \xB2", true},
        {"€ – — „“ ‚‘ … ™ Š œ Ÿ", "\x80 \x96 \x97 \x84\x93 \x82\x91 \x85 \x99 \x8A \x9C \x9F", true},
        {"\xC2\x81\xC2\x8D", "\x81\x8D", true}, // unassigned bytes keep their control code
        {"Ω ā 中 😀 x", "? ? ? ? x", false},    // one "?" per character, even beyond 16 bits
    };
    for (const Fall &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(kxp::InCp1252(text), f.bytes) << f.text;
        if (f.zurueck)
            EXPECT_EQ(kxp::AusCp1252(f.bytes), text) << f.text;
    }
}
