#pragma once

#include "ui/SheetDialog.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace marlume {

class AdaptiveDialog;

// The online privacy policy's address given when the application was built (empty when none).
QString configuredPrivacyPolicyAddress();

// The address as a link, only for an https address with a host; anything else gives no link.
std::optional<QUrl> privacyPolicyLink(const QString& address);

// What the application does with data, in the interface language, with a link to the online
// policy when policyAddress is a usable https address. Close (or Escape) dismisses it; the link
// opens in the default browser and leaves the notice open.
AdaptiveDialog* makePrivacyNotice(const QString& policyAddress, DialogCallbacks callbacks);

} // namespace marlume
