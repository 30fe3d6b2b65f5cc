/*
 * Keeps the parent popup's build and answer path whole and replaces just the words, which the
 * parent reads through virtual calls while it builds itself.
 */
#include "app/views/common/popups/rateus/ThankYouContactUsPopup.hpp"

namespace rez {

const PopupClass ThankYouContactUsPopup::CLASS{"app.views.common.popups.rateus::ThankYouContactUsPopup",
                                               &ThankYouRateNowPopup::CLASS, true, &makePopup<ThankYouContactUsPopup>};

ThankYouContactUsPopup::ThankYouContactUsPopup(const SharedPopupOptions& options) : ThankYouRateNowPopup(CLASS, options) {}

ThankYouContactUsPopup::~ThankYouContactUsPopup() = default;

std::string ThankYouContactUsPopup::description() const { return "Please let us know how we can improve"; }

std::string ThankYouContactUsPopup::btnLabel() const { return "Contact Us"; }

// Empty, as the description above no longer appends a store name the way the parent's does.
std::string ThankYouContactUsPopup::storeName() const { return {}; }

}  // namespace rez
