/*
 * Builds small application descriptors as XML text, writes them to a temporary folder and checks
 * what AppDescriptorUtil reads from them. The version lands in a static member, and the iOS
 * property list becomes JSON. Faults in the file surface when the object is constructed, whereas
 * social ids that disagree surface when the wiring container starts. A last test reads the
 * descriptor that ships beside the program.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

std::string descriptorWith(std::string_view properties) {
    // The property list sits in a CDATA block, so the outer XML treats its tags as plain text and
    // a broken list can be tested inside a sound descriptor.
    return "<?xml version=\"1.0\"?><application><versionNumber>2.5.1</versionNumber><ios><InfoAdditions><![CDATA[" +
           std::string(properties) + "]]></InfoAdditions></ios></application>";
}

// The ids agree when the scheme is "fb" followed by the id, as in fb1234567 and 1234567. A second
// scheme, "other", is listed behind it.
std::string socialIds(std::string_view scheme, std::string_view id) {
    return "<key>CFBundleURLTypes</key><array><dict><key>CFBundleURLSchemes</key><array><string>" + std::string(scheme) +
           "</string><string>other</string></array></dict></array><key>FacebookAppID</key><string>" + std::string(id) +
           "</string>";
}

class AppDescriptorUtilTest : public ::testing::Test {
protected:
    std::filesystem::path write(std::string_view descriptor) {
        // Every call overwrites the same app.xml, so a path returned earlier then leads to the
        // newer content.
        FileIo::writeAtomic(_folder / "app.xml", descriptor);
        return _folder / "app.xml";
    }

private:
    test::TempFolder _folder;
};

TEST_F(AppDescriptorUtilTest, ReadsTheVersionAndThePropertyList) {
    const AppDescriptorUtil descriptor(
        write(descriptorWith(socialIds("fb1234567", "1234567") +
                             "<key>UIRequiresPersistentWiFi</key><false/>"
                             "<key>nested</key><dict><key>on</key><true/><key>list</key><array/></dict>")));
    // The version is read from the class, not the object: constructing a descriptor sets it.
    EXPECT_EQ(AppDescriptorUtil::appVersion, "2.5.1");
    EXPECT_EQ(descriptor.fbAppId(), "1234567");
    const nlohmann::json& properties = descriptor.iosProperties();
    EXPECT_EQ(properties["UIRequiresPersistentWiFi"], false);
    // Booleans, dictionaries and arrays keep their kind at depth, and an empty array stays an
    // array instead of turning into null.
    EXPECT_EQ(properties["nested"], (nlohmann::json{{"on", true}, {"list", nlohmann::json::array()}}));
    // Braces around two plain strings make a JSON array, because neither element is a key and
    // value pair.
    EXPECT_EQ(properties["CFBundleURLTypes"][0]["CFBundleURLSchemes"], (nlohmann::json{"fb1234567", "other"}));
}

TEST_F(AppDescriptorUtilTest, AFaultyDescriptorStopsStartUpWithItsMessage) {
    // A key needs a value of a supported kind, so both an integer and a dangling key give "No such
    // element!". The rule that a key comes first also holds for a dictionary nested in an array.
    const std::pair<std::string, std::string> cases[] = {
        {descriptorWith("<key>a</key><integer>1</integer>"), "No such element!"},
        {descriptorWith("<string>a</string><string>b</string>"), "Element must be key!"},
        {descriptorWith("<key>a</key><array><dict><string>x</string></dict></array>"), "Element must be key!"},
        {descriptorWith("<key>dangling</key>"), "No such element!"},
        {descriptorWith("<key>a</key><string>unclosed"), "property list"},
        {"<application><ios/></application>", "has no versionNumber"},
        {"<application>", "application descriptor"},
    };
    for (const auto& [descriptor, message] : cases) {
        try {
            const AppDescriptorUtil util(write(descriptor));
            // Reached only if the constructor accepted the faulty text.
            ADD_FAILURE() << descriptor;
        } catch (const AppDescriptorError& error) {
            // A substring is enough, since the message may carry more than the part given in the
            // table.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // A missing file raises the same error type as a faulty one, so a caller needs one handler.
    EXPECT_THROW(AppDescriptorUtil(std::filesystem::path("/no/such/app.xml")), AppDescriptorError);
}

/// Wired with the social network's application id, as the social-network service is.
class SocialService final : public Wireable {
public:
    // Filled from fbAppId() of the component registered as "AppDescriptor", so the name given to
    // container.add() must match.
    Bound<std::string> appId{this, "AppDescriptor", &AppDescriptorUtil::fbAppId};
};

TEST_F(AppDescriptorUtilTest, ASocialIdThatDisagreesWithItsSchemeFailsTheWiring) {
    // An empty message marks the valid case. The last case has an id but no scheme at all, which
    // counts as a mismatch too.
    const std::pair<std::string, std::string> cases[] = {
        {socialIds("fb1234567", "1234567"), ""},
        {socialIds("fb1234567", "7654321"), "FacebookAppID inside app-xml doesn't match CFBundleURLSchemes!"},
        {"<key>FacebookAppID</key><string>1234567</string>", "FacebookAppID inside app-xml doesn't match CFBundleURLSchemes!"},
    };
    for (const auto& [properties, message] : cases) {
        EventDispatcher events;
        FrameClock clock;
        WiringContainer container(events, clock);
        // Constructed outside the try block: mismatched ids pass here, and the error comes from
        // container.start().
        AppDescriptorUtil descriptor(write(descriptorWith(properties)));
        SocialService social;
        container.add("AppDescriptor", descriptor);
        container.add("Social", social);
        if (message.empty()) {
            container.start();
            EXPECT_EQ(*social.appId, "1234567");
            continue;
        }
        try {
            container.start();
            ADD_FAILURE() << properties;
        } catch (const AppDescriptorError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(AppDescriptorUtilTest, TheShippedDescriptorCarriesTheProjectVersion) {
    const AppDescriptorUtil shipped(AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME);
    // The constructor above has replaced any version left in the static member by another test, so
    // this compares the shipped file with the build's own version.
    EXPECT_EQ(AppDescriptorUtil::appVersion, REZ_VERSION);
    EXPECT_FALSE(shipped.fbAppId().empty());
}

}  // namespace
}  // namespace rez
