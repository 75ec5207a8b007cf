/*
 * Declares the command-line options for ads, the cloud check and the store links, and ties each to
 * a field of ServiceOptions and to an environment variable. The fields are filled when the command
 * is parsed, not here, and a value on the command line wins over the environment. A field given by
 * neither keeps what it held before.
 */
#include "app/ServiceOptions.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/NumberChecks.h"
#include "backends/LocalCloudSdk.h"

namespace fh {
namespace {

// Built from the status list itself, so the accepted words follow that list when it changes.
std::vector<std::string> CloudStatusNames() {
  std::vector<std::string> names;
  for (CloudDependencyStatus s : kCloudDependencyStatuses) names.emplace_back(ToString(s));
  return names;
}

}  // namespace

// The options keep references to the fields, so `options` must outlive the parsing of `command`.
// Defaults must be set before this call, as capture_default_str records them for the help text.
void AddServiceOptions(CLI::App& command, ServiceOptions& options) {
  command.add_option("--ad-switch-url", options.adSwitchUrl, "Address (http or https) of the remote ad switch")
      ->envname("FERNHOLLOW_AD_SWITCH_URL");
  command.add_option("--ads-available", options.adsAvailable, "Whether a rewarded video can be shown (0 or 1)")
      ->envname("FERNHOLLOW_ADS_AVAILABLE")
      ->capture_default_str();
  // The match is exact, case included, so "Watched" is refused.
  command.add_option("--ads-outcome", options.adsOutcome, "How a rewarded video ends without a window")
      ->envname("FERNHOLLOW_ADS_OUTCOME")
      ->check(CLI::IsMember({"watched", "closed"}))
      ->capture_default_str();
  command.add_option("--ads-video-seconds", options.adsVideoSeconds, "Length of a rewarded video in seconds")
      ->envname("FERNHOLLOW_ADS_VIDEO_SECONDS")
      ->check(FiniteRange(0.1, 600.0))
      ->capture_default_str();
  command.add_option("--cloud-status", options.cloudStatus, "Result of the cloud SDK's dependency check")
      ->envname("FERNHOLLOW_CLOUD_STATUS")
      ->check(CLI::IsMember(CloudStatusNames()))
      ->capture_default_str();
  command.add_option("--store-publisher", options.storePublisher, "Publisher name of the More apps store link")
      ->envname("FERNHOLLOW_STORE_PUBLISHER")
      ->capture_default_str();
  command.add_option("--more-apps-url", options.moreAppsUrl, "Beginning of the More apps address (the publisher follows)")
      ->envname("FERNHOLLOW_MORE_APPS_URL")
      ->capture_default_str();
  command.add_option("--rate-us-url", options.rateUsUrl, "Beginning of the Rate us address (the identifier follows)")
      ->envname("FERNHOLLOW_RATE_US_URL")
      ->capture_default_str();
}

}  // namespace fh
