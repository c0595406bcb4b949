#include "modZahlText.h"
#include <gtest/gtest.h>

using kxp::ZahlTextInvariant;

TEST(ZahlText, InvariantForm)
{
    struct Fall { double wert; const char *text; };
    const Fall faelle[] = {
        {0, " 0"},          {230.5, " 230.5"},     {-2.5, "-2.5"},        {0.5, " .5"},
        {-0.25, "-.25"},    {5000, " 5000"},       {12.3, " 12.3"},       {1e14, " 100000000000000"},
        {1e15, " 1E+15"},   {-1.5e20, "-1.5E+20"}, {1e100, " 1E+100"},    {0.0001, " .0001"},
        {0.00001, " 1E-05"}, {-2.5e-7, "-2.5E-07"}, {123456789012345678.0, " 1.23456789012346E+17"},
        {0.1 + 0.2, " .3"}, {999999999999999.9, " 1E+15"}, {1.0 / 3, " .333333333333333"},
        {double(230.46f), " 230.460006713867"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ZahlTextInvariant(f.wert).toStdString(), f.text) << f.wert;
}

TEST(ZahlText, LocaleFormKeepsTheLeadingDigit)
{
    // The test program runs with the German locale as default.
    struct Fall { double wert; const char *text; };
    const Fall faelle[] = {
        {0.5, " 0,5"}, {20, " 20"}, {-40, "-40"}, {1000, " 1000"}, {-0.05, "-0,05"}, {2.5e-7, " 2,5E-07"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ZahlTextInvariant(f.wert, true).toStdString(), f.text) << f.wert;
}
