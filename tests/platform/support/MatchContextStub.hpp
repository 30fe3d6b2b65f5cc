#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// The match context as the back-end client and the player model see it, for runs that play no match: a
/// matching id set by the test, and an own profile that never changes.
class MatchContextStub final : public Wireable, public IMatchContext {
public:
    std::shared_ptr<LocationData> location() const override { return nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return _avatar->level(); }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    void setMatchingId(std::optional<std::string> id) { _matchingId = std::move(id); }

private:
    std::optional<std::string> _userId;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
};

}  // namespace rez::test
