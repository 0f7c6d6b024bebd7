// Build-time generator of the sample characters: for every character file
// the game opens, a sprite sheet of simple shapes and the character in both
// encodings (animation/<stem>.chr, binary, and animation/<stem>.xml), with
// the animations the screens play, their events, nested animations and the
// layers attach points follow; and a figure picture per card picture of the
// sample card table (card/fight/fight_<picture>.png), which the battle
// swaps into the figure animations. Nothing here comes from any game art.
//
// Usage: zr_make_characters <output folder> <card table file>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CharacterWriter.h"
#include "SpriteSheet.h"
#include "engine/FileUtils.h"

using namespace zrtools;

namespace {

struct Look {
  std::string frame;
  int w, h;
};

Key image(const Look& l, int time, float dx = 0, float dy = 0) {
  Key k;
  k.type = 1;
  k.content = l.frame;
  k.time = time;
  k.cx = l.w / 2.0f;
  k.cy = l.h / 2.0f;
  k.tx = -l.w / 2.0f + dx;
  k.ty = -l.h / 2.0f + dy;
  return k;
}

Key nested(const std::string& animation, int time, bool inherit) {
  Key k;
  k.type = 2;
  k.content = animation;
  k.time = time;
  k.inherit = inherit;
  return k;
}

Key nothing(int time) {
  Key k;
  k.type = 0;
  k.time = time;
  return k;
}

Layer layer(const std::string& name, std::vector<Key> keys) { return Layer{name, std::move(keys)}; }

// Grows in with an eased scale, glows, fades out.
Animation pulse(const std::string& name, const Look& l, int length, const std::string& event = "") {
  Key a = image(l, 0), b = image(l, length / 2), c = image(l, length - 1);
  a.sx = a.sy = 0.4f;
  a.a = 0;
  a.mode = 3;
  a.curves[1] = {0.25f, 0.1f, 0.25f, 1.0f};
  a.curves[5] = {0.42f, 0, 0.58f, 1};
  b.sx = b.sy = 1.25f;
  b.mode = 2;
  b.event = event;
  c.a = 0;
  return Animation{name, length, {layer("fx", {a, b, c})}};
}

// A full turn at an even pace, with a still halo underneath.
Animation spin(const std::string& name, const Look& ring, const Look& halo, int length, uint8_t haloAlpha = 120) {
  Key h = image(halo, 0);
  h.a = haloAlpha;
  Key a = image(ring, 0), b = image(ring, length - 1);
  a.mode = 1;
  b.rot = -360;
  return Animation{name, length, {layer("halo", {h}), layer("spinner", {a, b})}};
}

// Rises and fades; a second layer slides across, skewed.
Animation rise(const std::string& name, const Look& l, const Look& trail, int length, const std::string& event = "") {
  Key a = image(l, 0), b = image(l, length - 1, 0, 60);
  a.mode = 1;
  b.a = 0;
  b.event = event;
  Key t0 = image(trail, 0, -40, 0), t1 = image(trail, length - 1, 40, 0);
  t0.kx = 20;
  t0.mode = 2;
  t0.curves[0] = {0.1f, 0.7f, 0.3f, 1.0f};
  t1.kx = -20;
  return Animation{name, length, {layer("trail", {t0, t1}), layer("main", {a, b})}};
}

// A shine passing once over a caption: a soft band slides across it,
// lighting up and fading out, and a star rises off it; the last frame is
// empty, so nothing stays on the caption.
Animation shine(const std::string& name, const Look& star, const Look& band, int length, const std::string& event) {
  Key s0 = image(star, 0), s1 = image(star, length - 1, 0, 40);
  s0.mode = 1;
  s0.sx = s0.sy = 0.6f;
  s1.a = 0;
  s1.event = event;
  Key b0 = image(band, 0, -70, 0), b1 = image(band, length / 2, 0, 0), b2 = image(band, length - 1, 70, 0);
  b0.mode = b1.mode = 1;
  b0.a = b2.a = 0;
  b1.a = 200;
  b0.sx = b1.sx = b2.sx = 0.6f;
  return Animation{name, length, {layer("band", {b0, b1, b2}), layer("star", {s0, s1})}};
}

// The player's card on the rank change (600 x 190, played from its middle
// behind its texts) lights up along its top and bottom edges, breathing;
// the bands keep clear of the head, the texts and the rank in the corner.
Animation edgeGlow(const std::string& name, const Look& band, int length) {
  auto edge = [&](float dx, float dy, float width) {
    Key a = image(band, 0, dx, dy), b = image(band, length / 2, dx, dy), c = image(band, length - 1, dx, dy);
    for (Key* k : {&a, &b, &c}) {
      k->sx = width / band.w;
      k->sy = 0.5f;
      k->a = 70;
    }
    a.mode = b.mode = 1;
    b.a = 220;
    return std::vector<Key>{a, b, c};
  };
  return Animation{name, length, {layer("top", edge(0, 84, 560)), layer("bottom", edge(70, -84, 420))}};
}

// The evolution, played from a point right of the two cards (the screen puts
// it at (638, 384) of its 960 x 640 layout, the cards' middles 488 and 158 to
// the left and 24 down): the card before flares up and goes out (it is
// hidden at 0.5 s), a star flies over to the card after, which bursts into
// light with a widening halo and sparks as it appears (shown at 0.8 s); the
// last frame is empty.
Animation evolutionBurst(const Look& halo, const Look& spark, const Look& star) {
  constexpr float kBeforeX = -488, kAfterX = -158, kCardY = -24;
  constexpr int kLength = 48, kArrive = 24;
  auto flare = [&](float x, int from, int peak, int to, float grow) {
    Key a = image(halo, from, x, kCardY), b = image(halo, peak, x, kCardY), c = image(halo, to, x, kCardY);
    a.mode = b.mode = 1;
    a.a = 0;
    a.sx = a.sy = 0.7f;
    b.sx = 1.3f, b.sy = 1.7f;
    c.sx = 1.3f * grow, c.sy = 1.7f * grow;
    c.a = 0;
    std::vector<Key> keys;
    if (from > 0) keys.push_back(nothing(0));
    keys.insert(keys.end(), {a, b, c, nothing(to + 1)});
    return keys;
  };
  Key s0 = image(star, 10, kBeforeX, kCardY), s1 = image(star, kArrive, kAfterX, kCardY);
  s0.mode = 3;
  s0.curves[4] = {0.4f, 0.0f, 0.6f, 1.0f};
  s0.sx = s0.sy = 0.8f;
  s1.sx = s1.sy = 1.6f;
  s1.rot = -270;
  // The widening ring is the soft halo grown: a small sharp ring scaled up
  // this far would show its pixels.
  Key w0 = image(halo, kArrive, kAfterX, kCardY), w1 = image(halo, kLength - 8, kAfterX, kCardY);
  w0.mode = 1;
  w0.sx = w0.sy = 0.5f;
  w0.a = 220;
  w1.sx = 2.4f, w1.sy = 2.8f;
  w1.a = 0;
  std::vector<Layer> layers = {
      layer("before", flare(kBeforeX, 0, 8, 16, 1.15f)),
      layer("star", {nothing(0), s0, s1, nothing(kArrive + 1)}),
      layer("after", flare(kAfterX, kArrive - 2, kArrive + 6, kLength - 2, 1.3f)),
      layer("ring", {nothing(0), w0, w1, nothing(kLength - 7)})};
  // Sparks around the new card's corners, each lit a little later.
  const float corners[4][2] = {{-62, 86}, {64, 70}, {-58, -84}, {60, -92}};
  for (int i = 0; i < 4; ++i) {
    const int at = kArrive + 2 + 2 * i;
    Key a = image(spark, at, kAfterX + corners[i][0], kCardY + corners[i][1]);
    Key b = image(spark, at + 6, kAfterX + corners[i][0], kCardY + corners[i][1]);
    Key c = image(spark, at + 12, kAfterX + corners[i][0], kCardY + corners[i][1]);
    a.mode = b.mode = 1;
    a.a = c.a = 0;
    a.sx = a.sy = 0.4f;
    b.sx = b.sy = 1.3f;
    b.rot = -45;
    c.rot = -90;
    layers.push_back(layer("spark" + std::to_string(i), {nothing(0), a, b, c, nothing(at + 13)}));
  }
  return Animation{"ui_evolution", kLength, layers};
}

// A glow breathing around a captioned button: it swells and fades and
// comes back, never crossing the caption.
Animation breathe(const std::string& name, const Look& halo, int length) {
  Key a = image(halo, 0), b = image(halo, length / 2), c = image(halo, length - 1);
  a.mode = b.mode = 1;
  a.sx = a.sy = c.sx = c.sy = 0.96f;
  b.sx = b.sy = 1.06f;
  b.a = 110;
  return Animation{name, length, {layer("halo", {a, b, c})}};
}

// Always shown, swaying: the cloth leans and narrows and comes back.
Animation wave(const std::string& name, const Look& l, int length, float dx, float dy) {
  Key a = image(l, 0, dx, dy), b = image(l, length / 2, dx, dy), c = image(l, length - 1, dx, dy);
  a.mode = b.mode = 1;
  b.ky = 6;
  b.sx = 0.94f;
  return Animation{name, length, {layer("flag", {a, b, c})}};
}

// The card figure: shadow, body (the card's picture is swapped in for
// "card_body_hd.png"), the "replace" layer the card's own nodes follow, and
// an effect on top.
Animation figure(const std::string& name, const Look& body, const Look& shadow, const Look& fx, int length,
                 float lunge, const std::string& event, uint8_t tint) {
  Key s = image(shadow, 0, 0, -44);
  s.sy = 0.35f;
  s.a = 140;
  s.r = s.g = s.b = 0;
  Key b0 = image(body, 0), b1 = image(body, length / 2, lunge, 4), b2 = image(body, length - 1);
  b0.mode = 3;
  b0.curves[4] = {0.3f, 0.0f, 0.2f, 1.0f};
  b1.g = b1.b = tint;
  b1.event = event;
  b1.mode = 1;
  Key r0 = nested("anchor", 0, true), r1 = nested("anchor", length / 2, true), r2 = nested("anchor", length - 1, true);
  r1.tx = lunge;
  r1.ty = 4;
  r0.mode = 1;
  r1.mode = 1;
  Key f0 = nothing(0), f1 = image(fx, length / 2, lunge + 20, 10), f2 = nothing(length - 1);
  return Animation{name, length,
                   {layer("shadow", {s}), layer("body", {b0, b1, b2}), layer("replace", {r0, r1, r2}),
                    layer("effect", {f0, f1, f2})}};
}

struct Sheet {
  std::string stem;
  std::vector<FrameSpec> frames;
  Look look(size_t i) const { return {frames[i].name, frames[i].w, frames[i].h}; }
};

Sheet sheetFor(const std::string& stem, uint8_t r, uint8_t g, uint8_t b) {
  Sheet s{stem, {}};
  s.frames = {{stem + "_disc.png", Shape::Disc, 48, 48, r, g, b},
              {stem + "_bar.png", Shape::Bar, 64, 24, g, b, r},
              {stem + "_star.png", Shape::Star, 40, 40, 255, 220, 60},
              {stem + "_ring.png", Shape::Ring, 56, 56, r, g, b},
              {stem + "_spark.png", Shape::Spark, 32, 32, 255, 255, 255},
              {stem + "_square.png", Shape::Square, 40, 40, b, r, g},
              {stem + "_check.png", Shape::Check, 48, 48, 90, 220, 90},
              {stem + "_arrow.png", Shape::Arrow, 48, 32, 250, 160, 40}};
  return s;
}

Animation anchor() { return Animation{"anchor", 1, {}}; }

void addMirrored(Character& c, const Animation& a) {
  c.animations.push_back(a);
  Animation m = a;
  m.name += "_m";
  for (Layer& l : m.layers) {
    for (Key& k : l.keys) {
      // The mirrored figure faces the other way: offsets and turns reversed.
      k.tx = k.type == 1 ? -k.tx - 2 * k.cx : -k.tx;
      k.rot = -k.rot;
    }
  }
  c.animations.push_back(m);
}

std::vector<std::string> cardPictures(const std::string& table) {
  std::set<std::string> names;
  std::ifstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string cell;
    for (int i = 0; i < 4 && std::getline(ss, cell, ','); ++i) {
    }
    if (!cell.empty()) names.insert(cell);
  }
  return {names.begin(), names.end()};
}

bool emit(const std::string& out, const Character& c, const Sheet& sheet) {
  if (!writeSheet(out + "/animation", sheet.stem, sheet.frames)) return false;
  std::vector<uint8_t> bin = encodeBinary(c);
  std::string xml = encodeXml(c);
  auto* fu = engine::FileUtils::getInstance();
  return fu->writeFileAtomically(out + "/animation/" + c.stem + ".chr", bin.data(), bin.size()) &&
         fu->writeFileAtomically(out + "/animation/" + c.stem + ".xml", xml.data(), xml.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output folder> <card table file>\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  engine::FileUtils::getInstance()->createDirectory(out + "/animation");
  std::vector<Character> characters;
  std::vector<Sheet> sheets;
  auto start = [&](const std::string& stem, int version, uint8_t r, uint8_t g, uint8_t b) -> Character& {
    sheets.push_back(sheetFor(stem, r, g, b));
    Character c;
    c.stem = stem;
    c.version = version;
    // Stored the way the studio's tool wrote paths; the reader keeps the last part.
    c.plists = {"sheets\\" + stem + ".plist"};
    characters.push_back(c);
    return characters.back();
  };

  {
    Character& c = start("ui_loading", 3, 80, 180, 255);
    const Sheet& s = sheets.back();
    c.animations.push_back(spin("ui_loading", s.look(3), s.look(0), 24));
  }
  {
    Character& c = start("ui_main", 3, 250, 200, 70);
    Sheet& s = sheets.back();
    // The buttons' frame glow lies along a button's edge: a band about as
    // wide as a button, not one of the small shared shapes.
    const size_t kSharedShapes = s.frames.size();
    s.frames.push_back({"ui_main_glow.png", Shape::Glow, 200, 32, 255, 240, 170});
    // The level screen's start button (150 x 110) glows around its caption.
    s.frames.push_back({"ui_main_halo.png", Shape::Halo, 176, 136, 255, 220, 120});
    // The world map's current flag: the screen hides the flag button's own
    // picture under this animation, so it draws the flag in the picture's
    // place (the screen puts the animation at (68, 16) on the 70 x 80 picture).
    s.frames.push_back({"ui_main_flag.png", Shape::Flag, 70, 80, 214, 60, 50});
    const Look glow = s.look(kSharedShapes), halo = s.look(kSharedShapes + 1), flag = s.look(kSharedShapes + 2);
    constexpr float kFlagOffsetX = 35 - 68, kFlagOffsetY = 40 - 16;
    const char* names[] = {"ui_4star", "ui_4starbg", "ui_5star", "ui_battle", "ui_button", "ui_evolution",
                           "ui_mission", "ui_moneybox", "ui_past", "ui_rankup_b", "ui_scard_h_down",
                           "ui_scard_h_up", "ui_secard_l_down", "ui_secard_l_up", "ui_update_cardh",
                           "ui_update_cardl", "ui_updatebar1", "ui_updatebar2", "ui_upmission_a", "ui_upmission_c",
                           "ui_upplayer", "ui_uplayer", "ui_cardgainbg", "ui_cardgainwhite",
                           "ui_cardgaingreen", "ui_cardgainblue", "ui_cardgainpurple", "ui_reward",
                           "ui_reload", "ui_cardshop_a", "ui_cardshop_b", "ui_nextsel"};
    size_t i = 0;
    for (const char* n : names) {
      const int length = 20 + static_cast<int>(i % 3) * 5;
      const std::string name = n;
      if (name == "ui_rankup_b") {
        c.animations.push_back(edgeGlow(n, s.look(kSharedShapes), 40));
      } else if (name == "ui_evolution") {
        c.animations.push_back(evolutionBurst(halo, s.look(4), s.look(2)));
      } else if (name == "ui_battle" || name == "ui_cardshop_a" || name == "ui_cardshop_b") {
        // A soft glow behind a button or in a draw panel's middle, not one of
        // the small shapes, which would read as marks on the screen.
        c.animations.push_back(breathe(n, halo, 40));
      } else if (std::string(n) == "ui_moneybox") {
        // The world map's gift button: a gold coin, where the shared arrow
        // would read as a way onward.
        c.animations.push_back(pulse(n, s.look(0), length));
      } else {
        c.animations.push_back(pulse(n, std::string(n) == "ui_button" ? glow : s.look(i % kSharedShapes), length));
      }
      ++i;
    }
    c.animations.push_back(pulse("ui_check", s.look(6), 24, "ui_check_stamp"));
    c.animations.push_back(shine("ui_rankup_a", s.look(2), glow, 30, "ui_rankup_shine"));
    c.animations.push_back(spin("ui_square", s.look(5), s.look(4), 16));
    c.animations.push_back(spin("ui_circle", s.look(6), s.look(2), 36));
    c.animations.push_back(wave("ui_mapflag", flag, 30, kFlagOffsetX, kFlagOffsetY));
    c.animations.push_back(rise("ui_mapopen", s.look(5), s.look(2), 30));
    for (char l = 'a'; l <= 'n'; ++l) {
      // The map effects show the square on its own clock inside a drifting layer.
      Key k0 = nested("ui_square", 0, false), k1 = nested("ui_square", 39, false);
      k0.mode = 1;
      k1.tx = 12;
      k1.ty = 6;
      Animation a{std::string("ui_mapeffect_") + l, 40, {layer("square", {k0, k1}), layer("star", {image(s.look(2), 0)})}};
      c.animations.push_back(a);
    }
  }
  {
    Character& c = start("ui_click", 2, 255, 255, 255);
    const Sheet& s = sheets.back();
    c.animations.push_back(rise("ui_click", s.look(7), s.look(3), 20));
    c.animations.push_back(pulse("ui_click02", s.look(3), 20));
    c.animations.push_back(pulse("ui_click03", s.look(7), 20));
    c.animations.push_back(rise("ui_click04", s.look(0), s.look(4), 20));
  }
  {
    Character& c = start("dt_story", 3, 200, 120, 255);
    const Sheet& s = sheets.back();
    std::vector<Key> words;
    for (int i = 0; i < 5; ++i) {
      Key k = image(s.look(static_cast<size_t>(i)), 20 + 40 * i, -160 + 80 * i, 0);
      k.event = "word" + std::to_string(i + 1);
      words.push_back(k);
    }
    words.push_back(nothing(219));
    Key bg0 = image(s.look(3), 0), bg1 = image(s.look(3), 219);
    bg0.mode = 1;
    bg0.sx = bg0.sy = 3;
    bg1.rot = -180;
    bg1.sx = bg1.sy = 3;
    c.animations.push_back(Animation{"dt_stroy", 220, {layer("backdrop", {bg0, bg1}), layer("words", words)}});
  }
  {
    Character& c = start("uidl", 3, 120, 255, 160);
    const Sheet& s = sheets.back();
    c.animations.push_back(spin("uidl_all", s.look(3), s.look(2), 30));
  }
  {
    Character& c = start("ui_orangecard", 3, 255, 150, 40);
    const Sheet& s = sheets.back();
    for (const char* n : {"ui_cardorangeup", "ui_cardorangedown_1", "ui_cardorangedown_2"}) {
      c.animations.push_back(rise(n, s.look(4), s.look(1), 24));
    }
  }
  {
    Character& c = start("ui_orangecard_l", 3, 255, 130, 30);
    const Sheet& s = sheets.back();
    for (const char* n : {"ui_cardorangeup_l", "ui_cardorangedown_l1", "ui_cardorangedown_l2"}) {
      c.animations.push_back(rise(n, s.look(4), s.look(1), 24));
    }
  }
  {
    Character& c = start("city", 3, 110, 200, 120);
    const Sheet& s = sheets.back();
    size_t i = 0;
    for (const char* n : {"zc_ck", "zc_gh", "zc_gq", "zc_jl", "zc_pvp", "zc_rw", "zc_sd", "zc_sj", "zc_tfbg"}) {
      c.animations.push_back(pulse(n, s.look(i++ % s.frames.size()), 30));
    }
  }
  {
    Character& c = start("scene", 3, 90, 140, 220);
    const Sheet& s = sheets.back();
    for (int i = 1; i <= 5; ++i) {
      char n[16];
      std::snprintf(n, sizeof n, "scene_%02da", i);
      c.animations.push_back(spin(n, s.look(3), s.look(static_cast<size_t>(i)), 60));
    }
  }
  {
    Character& c = start("nqt", 3, 200, 230, 50);
    Sheet& s = sheets.back();
    // The battle's start button (100 x 100) glows around its caption.
    s.frames.push_back({"nqt_halo.png", Shape::Halo, 120, 120, 255, 230, 120});
    const Look halo = s.look(s.frames.size() - 1);
    c.animations.push_back(pulse("nqt_a", s.look(0), 12));
    c.animations.push_back(pulse("nqt_b", s.look(1), 12));
    c.animations.push_back(spin("nqt_c", s.look(3), s.look(4), 30));
    c.animations.push_back(breathe("ingame_start", halo, 40));
  }
  {
    Character& c = start("killstart", 5, 255, 60, 60);
    const Sheet& s = sheets.back();
    Key g0 = image(s.look(3), 0), g1 = image(s.look(3), 29);
    g0.sx = g0.sy = 3;
    g0.mode = 2;
    g1.sx = g1.sy = 0.5f;
    g1.event = "killgather";
    Key p = image(s.look(0), 0);
    c.animations.push_back(Animation{"killstart", 40, {layer("killgather", {g0, g1}), layer("player", {p})}});
  }
  {
    Character& c = start("ui_fight", 3, 240, 90, 60);
    Sheet& s = sheets.back();
    // The throne's jewel at the far left of the scene, with a spark turning on it.
    s.frames.push_back({"ui_fight_jewel.png", Shape::Jewel, 56, 56, 230, 60, 80});
    const Look jewel = s.look(s.frames.size() - 1);
    c.animations.push_back(rise("ui_ft_start", s.look(2), s.look(1), 45, "ui_ft_start_go"));
    c.animations.push_back(pulse("ui_ft_endwin", s.look(2), 40));
    c.animations.push_back(pulse("ui_ft_endlose", s.look(5), 40));
    c.animations.push_back(spin("ui_ft_jewel_a", s.look(4), jewel, 30, 255));
    c.animations.push_back(pulse("ui_ft_jewel_b", jewel, 20, "shake,6,4"));
    c.animations.push_back(pulse("ui_ft_cardget", s.look(6), 20));
    c.animations.push_back(pulse("ui_upplayer", s.look(2), 30));
    c.animations.push_back(pulse("ui_ft_eye", s.look(3), 30));
    c.animations.push_back(spin("ui_upplayerlight", s.look(6), s.look(2), 48));
    for (const char* n : {"ui_ft_cardfallga", "ui_ft_cardfallgb", "ui_ft_cardfallra", "ui_ft_cardfallrb"}) {
      c.animations.push_back(rise(n, s.look(5), s.look(4), 24));
    }
    for (int i = 1; i <= 5; ++i) {
      c.animations.push_back(rise("ui_ft_cardfall" + std::to_string(i), s.look(5), s.look(4), 24));
      c.animations.push_back(rise("ui_ft_cardfallb" + std::to_string(i), s.look(2), s.look(4), 24));
    }
  }
  {
    Character& c = start("fight_effects", 3, 230, 230, 230);
    Sheet& s = sheets.back();
    s.frames.push_back({"card_body_hd.png", Shape::Figure, 64, 96, 200, 200, 210});
    Look body{"card_body_hd.png", 64, 96};
    c.animations.push_back(anchor());
    struct {
      const char* name;
      int length;
      float lunge;
      const char* event;
      uint8_t tint;
    } kFigures[] = {{"card_idle", 30, 0, "", 255},          {"card_move", 21, 6, "", 255},
                    {"card_movefast", 11, 6, "", 255},      {"card_moveslow", 42, 6, "", 255},
                    {"card_attacked", 12, -6, "shake,4,2", 80}, {"card_dead", 30, -10, "", 60},
                    {"card_fight_far", 20, 4, "hit", 255},  {"card_fight_near", 20, 18, "hit", 255},
                    {"card_skill", 30, 10, "hit", 200},      {"card_skill_self", 30, 0, "hit", 200},
                    {"card_miss", 12, -12, "", 255},         {"card_body_glow", 20, 0, "", 255},
                    {"card_body_unglow", 20, 0, "", 255},    {"card_bossskill", 30, 0, "", 160},
                    {"attack", 20, 16, "hit", 255},          {"shoot", 20, 4, "hit", 255},
                    {"cast", 24, 2, "hit", 220},             {"skill", 30, 10, "hit", 200}};
    for (const auto& f : kFigures) {
      addMirrored(c, figure(f.name, body, s.look(0), s.look(4), f.length, f.lunge, f.event, f.tint));
    }
  }
  {
    Character& c = start("battle_effects", 4, 255, 120, 40);
    const Sheet& s = sheets.back();
    c.animations.push_back(pulse("card_hurtedred", s.look(0), 12));
    c.animations.push_back(rise("card_deadsoul", s.look(4), s.look(3), 30));
    c.animations.push_back(pulse("card_body_glow", s.look(3), 20));
    c.animations.push_back(spin("buff_boss_buff", s.look(3), s.look(2), 30));
    c.animations.push_back(spin("buff_62_buff", s.look(4), s.look(3), 30));
    c.animations.push_back(rise("card_input", s.look(2), s.look(3), 15));
    c.animations.push_back(spin("fullskill", s.look(2), s.look(3), 30));
    // The start shows the loop on its own clock under a growing star.
    Key n0 = nested("fullskill", 0, false), st0 = image(s.look(2), 0), st1 = image(s.look(2), 19);
    st0.mode = 1;
    st0.sx = st0.sy = 0.2f;
    st1.sx = st1.sy = 2;
    st1.event = "fullskill_go";
    c.animations.push_back(Animation{"fullskillstart", 20, {layer("loop", {n0}), layer("star", {st0, st1})}});
    size_t i = 0;
    for (const char* n : {"slash", "arrow", "fire", "boom", "whirl", "arrow_124_track", "buff_55_hit", "aoe_34_cast_a",
                          "aoe_112_cast", "aoe_116_cast", "aoe_119_cast", "aoe_129_cast", "aoe_131_cast",
                          "buff_117_cast"}) {
      addMirrored(c, (i % 2) ? rise(n, s.look(i % s.frames.size()), s.look(4), 18, "hit")
                             : pulse(n, s.look(i % s.frames.size()), 18, "hit"));
      ++i;
    }
  }

  for (size_t i = 0; i < characters.size(); ++i) {
    if (!emit(out, characters[i], sheets[i])) {
      std::fprintf(stderr, "cannot write the character %s\n", characters[i].stem.c_str());
      return 1;
    }
  }
  uint8_t hue = 0;
  for (const std::string& picture : cardPictures(argv[2])) {
    FrameSpec f{"", Shape::Figure, 64, 96, static_cast<uint8_t>(120 + hue * 37 % 120),
                static_cast<uint8_t>(90 + hue * 53 % 150), static_cast<uint8_t>(100 + hue * 71 % 140)};
    ++hue;
    if (!writePicture(out + "/card/fight/fight_" + picture + ".png", f)) {
      std::fprintf(stderr, "cannot write the figure of %s\n", picture.c_str());
      return 1;
    }
  }
  return 0;
}
