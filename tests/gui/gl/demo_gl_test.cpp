#include <gtest/gtest.h>
TEST(GuiGL, Placeholder) { GTEST_SKIP() << "not yet"; }
