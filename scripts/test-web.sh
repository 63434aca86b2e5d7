#!/usr/bin/env bash
# The catalogue in a web browser, end to end: builds the site on the demo, serves it on a loopback
# address and runs the browser suite in Debian's Chromium, headless, driven by playwright-core
# (no browser is downloaded).
#   scripts/test-web.sh [CASE...]     only the named cases (missingFile, about, browse, search,
#                                     enquiry, feedback, spreadsheet, printPage, printedEnquiry,
#                                     printedFeedback,
#                                     screenAudit, resize, technicalAssistant)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh chromium
scripts/build-web.sh >/dev/null
. scripts/serve-web.sh
serve_web build-web/site
node tests/web/suite.mjs "$web_address" "$@"
