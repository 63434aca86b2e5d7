/*
 * Compares two controls by building each one's chain of containers below the window and walking
 * both chains from the outermost end until they differ. The first differing pair decides the whole
 * comparison through drawnBeneath.
 */
#include "platform/stacking.h"

#include <algorithm>
#include <vector>

namespace pv {

namespace {

// The control and its containers up to the window, the outermost first.
std::vector<const Control*> chainOf(const Control& control) {
    std::vector<const Control*> chain;
    for (const Control* c = &control; c && c->kind() != ControlKind::Window; c = c->parent())
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace

bool drawnBeneath(const Control& a, const Control& b) {
    if (a.zOrder() != b.zOrder()) return a.zOrder() < b.zOrder();
    return a.creationOrder() < b.creationOrder();
}

bool stackedBeneath(const Control& a, const Control& b) {
    const std::vector<const Control*> chainA = chainOf(a);
    const std::vector<const Control*> chainB = chainOf(b);
    const std::size_t common = std::min(chainA.size(), chainB.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Both entries hang from the same container, the one just before them in the chain or the
        // window itself, so they are siblings.
        if (chainA[i] != chainB[i]) return drawnBeneath(*chainA[i], *chainB[i]);
    }
    // The chains agree up to the shorter one's end, so the shorter control contains the other and
    // lies beneath it. A control compared with itself gives false.
    return chainA.size() < chainB.size();
}

}  // namespace pv
