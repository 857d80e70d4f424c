#include "engine/device/HeadlessDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = DeviceEvent::Kind;

class HeadlessDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_device.SetListener([this](const DeviceEvent& event) { m_events.push_back(event); });
    }

    HeadlessDevice m_device;
    std::vector<DeviceEvent> m_events;
};

TEST_F(HeadlessDeviceTest, OpensOnlyUrlsThatAreSafeToHandOver) {
    const struct {
        std::string url;
        bool accepted;
    } cases[] = {
        {"https://example.com/path?q=1&r=2#frag", true},
        {"http://example.com", true},
        {"market://details?id=x", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"mailto:team@example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"", false},
        {"-x", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://a b", false},
        {"https://x\n", false},
        {"https://x\x7f", false},
        {"\thttps://x", false},
        {"https:", false},
        {"://x", false},
        {"1https://x", false},
        {"ht_tp://x", false},
        {"example.com/no-scheme", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(testing::PrintToString(url));
        const std::size_t opened_before = m_device.OpenedUrls().size();
        const std::size_t events_before = m_events.size();

        ::testing::internal::CaptureStderr();
        const bool handed_over = m_device.OpenURL(url);
        const std::string log = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(handed_over, accepted);
        if (accepted) {
            EXPECT_EQ(log, "");
            EXPECT_EQ(m_device.OpenedUrls().back(), url);
            EXPECT_EQ(m_events.back(), (DeviceEvent{Kind::OpenUrl, url}));
        } else {
            // One line per refusal, even when the URL itself holds a newline.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_THAT(log, HasSubstr("refused"));
            EXPECT_EQ(m_device.OpenedUrls().size(), opened_before);
            EXPECT_EQ(m_events.size(), events_before);
        }
    }
}

TEST_F(HeadlessDeviceTest, EveryRequestIsCountedAndReportedInOrder) {
    m_device.Vibrate();
    m_device.Vibrate(0.4f);
    m_device.OpenURL("https://example.com");
    m_device.Vibrate(7.0f);  // strengths are clamped to 0..1
    m_device.Vibrate(-1.0f);

    EXPECT_EQ(m_device.VibrationCount(), 4);
    EXPECT_THAT(m_events, ElementsAre(DeviceEvent{Kind::Vibrate, "", 1.0f}, DeviceEvent{Kind::Vibrate, "", 0.4f},
                                      DeviceEvent{Kind::OpenUrl, "https://example.com"}, DeviceEvent{Kind::Vibrate, "", 1.0f},
                                      DeviceEvent{Kind::Vibrate, "", 0.0f}));

    m_device.SetListener(nullptr);
    m_device.Vibrate();
    EXPECT_EQ(m_device.VibrationCount(), 5);
    EXPECT_EQ(m_events.size(), 5u);
}

TEST_F(HeadlessDeviceTest, ReachableUntilToldOtherwise) {
    EXPECT_TRUE(m_device.IsInternetReachable());
    m_device.SetInternetReachable(false);
    EXPECT_FALSE(m_device.IsInternetReachable());
}

}  // namespace
}  // namespace engine
