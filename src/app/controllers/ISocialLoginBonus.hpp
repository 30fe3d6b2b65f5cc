#pragma once

namespace rez {

/// What a guest is promised for logging in with the social network, as the social-login benefits offer
/// ("BenefitsOfFacebookController") last heard it from the back end.
class ISocialLoginBonus {
public:
    virtual ~ISocialLoginBonus() = default;

    /// Coins of the first social login; 0 while unknown.
    virtual int facebookLoginBonus() const = 0;
    /// Queues the offer that tells a guest what a social login brings.
    virtual void showBenefitsPopup() = 0;
};

}  // namespace rez
