/*
 * Checks that SetKestrune returns 1 and stores 0 to 3 in both fields, and returns 0 and stores
 * nothing for values outside that range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "panel/SetKestrune.h"
#include "state/SharedPanelState.h"

TEST(SetKestrune, AcceptsZeroToThreeAndStoresBothFields)
{
    for (int32_t value : {0, 1, 2, 3}) {
        SharedPanelState.ExternalLamp = 9;
        SharedPanelState.PanelState = 9;
        EXPECT_EQ(SetKestrune(value), 1) << value;
        EXPECT_EQ(SharedPanelState.ExternalLamp, value);
        EXPECT_EQ(SharedPanelState.PanelState, value);
    }
}

TEST(SetKestrune, RefusesEverythingElseAndChangesNothing)
{
    for (int32_t value : {-1, 4, INT_MIN, INT_MAX, 100}) {
        // The fields start at different valid values, so a refused call that wrote either one
        // shows up.
        SharedPanelState.ExternalLamp = 2;
        SharedPanelState.PanelState = kPanelNotConnected;
        EXPECT_EQ(SetKestrune(value), 0) << value;
        EXPECT_EQ(SharedPanelState.ExternalLamp, 2) << value;
        EXPECT_EQ(SharedPanelState.PanelState, kPanelNotConnected) << value;
    }
}
