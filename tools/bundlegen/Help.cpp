// The help page the bundle ships (kHelpPage): how to play, for the player, opened in the
// browser from the link list. One plain page without scripts or outside files, so that it
// reads the same wherever the bundle lies.
#include <string>
#include <vector>

#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// The raw string literal lets the page's quotes, brackets and backslash-free HTML stand unescaped.
// Its text runs up to the closing `)"`, so the newline after `</html>` belongs to the page and the
// file ends with a line break. Styles stay inline in the head, which keeps the page to one file,
// and the `meta` line declares UTF-8 for the browser.
constexpr const char* kHelpText = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Ovix: how to play</title>
<style>
body { font-family: sans-serif; max-width: 44em; margin: 2em auto; padding: 0 1em;
       line-height: 1.5; color: #202020; background: #f4efe4; }
h1, h2 { color: #804010; }
kbd { border: 1px solid #a09080; border-radius: 3px; padding: 0 0.3em; background: #fff; }
</style>
</head>
<body>
<h1>Ovix: how to play</h1>

<h2>A battle</h2>
<p>Two sides fight, each a leader with units before it. Each turn three reels choose
what the side to move does. Click GO under the reels to spin them, and click again to
stop them: they stop one after another. Each symbol on the line is one action; matching
symbols make the action stronger, and three alike give the side another turn. A side
whose leader falls has lost.</p>
<p>You gain an item point each time your turn comes. Before you spin, click an item in
the row at the bottom (its price stands under its picture) to buy it, or one of the reel
groups' buttons under the reels to choose the group:
Units calls and ranks up troops, Tactics holds the take-over, the rally and the guard,
Attacks the missiles, the chain bolts and the quake. Click a reel before you spin for
what its symbol does with one, two and three alike, a unit for its card, or open ground
for everyone's hit points.</p>

<h2>The campaign</h2>
<p>The campaign is a map of levels. Drag it to scroll, and click a level to see its
card: its name, what it holds, its entry cost and its level. The start button pays the
cost and starts the battle. A battle on a regular level brings experience, won or lost;
a win also brings score and, on most levels, coins. A bonus level brings coins for a win
and nothing for a loss. Each experience level gained brings a skill point.</p>
<p>Spend skill points on the upgrade screen (the button beside the panel at the top left
of the map): choose a skill, read what it does in a battle, and click Upgrade. A skill
goes up to level 10.</p>

<h2>Other battles</h2>
<p>Quick battle plays against the computer at once. Multiplayer sets up a custom battle
on this computer (the opponent's strength from 1 to 10, and whether the computer plays
it), or a battle against another player on the local network or online, where each
player sets their own strength. Versus is a rated match against a player online; online
play needs a match server and a web service that the game is started with.</p>

<h2>Keys</h2>
<p>The arrows move between the entries of a menu, and <kbd>Tab</kbd> also reaches the
buttons beside them. <kbd>Return</kbd> presses the entry, <kbd>Escape</kbd> or
<kbd>Backspace</kbd> goes back. In a battle <kbd>Return</kbd> or <kbd>Space</kbd> spins
and stops the reels, <kbd>Left</kbd> and <kbd>Right</kbd> or <kbd>1</kbd>, <kbd>2</kbd>
and <kbd>3</kbd> choose the reel group, and <kbd>Escape</kbd> opens the battle's
menu.</p>

<h2>Saving</h2>
<p>The game saves your progress and options by itself, after every battle and when you
quit.</p>
</body>
</html>
)";

}  // namespace

// Turns the constant into bytes and hands them to `writeBundleFile` under the bundle's `kHelpPage`
// name. It writes nothing else and reads nothing from `content` but what that call uses.
void addHelpPage(Content& content) {
  // Building a `std::string` from the `const char*` takes the length up to the terminating null.
  // That null never reaches the file, and the page must hold no embedded null or the text would be
  // cut there.
  const std::string text = kHelpText;
  // The iterator-range constructor converts each `char` to `uint8_t` one for one with no
  // re-encoding. The file therefore holds exactly the literal's bytes.
  writeBundleFile(content, kHelpPage, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace ovix_bundlegen
