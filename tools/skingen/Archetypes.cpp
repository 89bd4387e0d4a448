// Index of this file:
//   Shared colours and parts
//   Recipes
//   Dispatch

#include "Archetypes.h"

#include <cstdlib>

#include "Features.h"

namespace skingen {
namespace {

// ---- Shared colours and parts ----

constexpr Part Head = Part::Head;
constexpr Part Body = Part::Body;

// Neither colour is pure: white stops at 236 and black starts at 28. Where full white is wanted,
// as for Robot's bright highlight, 255 is written out at the spot.
const Rgb kWhite{236, 234, 226};
const Rgb kBlack{30, 28, 32};

// The six numbers are low and high ends in pairs: hue 18 to 32, saturation 110 to 170, value 60 to
// 120. Hue is in degrees, and some ranges below run past an end of the wheel on purpose, such as
// 350 to 365 for reds that cross 0.
Rgb LeatherBrown(Prng& rng) { return Roll({18, 32, 110, 170, 60, 120}, rng); }
// Its value range, 30 to 60, ends where LeatherBrown's begins, so straps and gloves rolled here
// come out no brighter than the brown ones.
Rgb DarkLeather(Prng& rng) { return Roll({15, 30, 60, 130, 30, 60}, rng); }
// Dark, dull colours for trousers and underclothes.
Rgb Drab(Prng& rng) { return Roll({0, 359, 20, 90, 45, 100}, rng); }

// Things worn on the back stand proud on the second layer when there is one.
Layer BackLayer(const Canvas& c) { return c.Has(Body, O) ? O : B; }

// ---- Recipes ----
// One a kind, in Archetype order, each after the helpers only it uses.

void Knight(Canvas& c, Prng& rng) {
    // The order of painting is the order of dressing: skin and head first, then mail, plate,
    // tabard, belt, gilding and helmet. A later call covers what an earlier one put on the same
    // texels, so moving a step changes what shows. Each draw also advances the shared generator,
    // so an added or dropped draw changes the rest of the skin for the same seed.
    Look look = RandomLook(rng);
    // This has to happen before PaintHead, which is given the look as it stands at that moment.
    if (look.hairStyle == HairStyle::Mohawk) look.hairStyle = HairStyle::Short;
    const Rgb steel = rng.Chance(12) ? GoldColour(rng) : SteelColour(rng);
    // The bold colour is rolled once and kept, so that the tabard, the helmet crest and possibly
    // the cape wear the same one. The trim below is shared in the same way by tabard, pauldrons
    // and cape.
    const Rgb field = BoldColour(rng);
    const Rgb trim = rng.Chance(60) ? GoldColour(rng) : rng.Pick({kWhite, kBlack});
    BareBody(c, look);
    PaintHead(c, look, rng);

    // The mail goes over the torso and the full length of the limbs, and the plates then leave
    // parts of it open: rows 8 to 11 of the body, 0 to 4 of the arms, and 0 and 1 of the legs. The
    // factor 760 against the plate's unscaled steel keeps the two metals apart.
    const Paint mail = Mail(Scale(steel, 760));
    c.Fill(Body, B, mail);
    Sleeves(c, B, 0, 12, mail);
    Trousers(c, B, 0, 12, mail);
    Plate(c, Body, B, 0, 8, steel);
    if (rng.Chance(80)) Tabard(c, B, field, trim, RandomCharge(rng), trim);
    // The strap gets a statement of its own because the belt call draws a gold too. C++ leaves the
    // order of evaluating function arguments open, so two draws inside one call could give
    // different skins from different compilers.
    const Rgb strap = LeatherBrown(rng);
    Belt(c, B, 8, strap, GoldColour(rng));
    for (Part arm : kArms) {
        Plate(c, arm, B, 5, 10, steel);
        Plate(c, arm, B, 10, 12, Scale(steel, 820));
    }
    for (Part leg : kLegs) {
        Plate(c, leg, B, 2, 5, steel);
        Plate(c, leg, B, 5, 10, steel);
        Plate(c, leg, B, 10, 12, Scale(steel, 780));
    }
    // The gilt rows sit on the last row of the upper arm plate (5 to 9) and of the thigh plate (2
    // to 4), plus the top row of the torso. They must follow the plates, which would otherwise
    // cover them.
    if (rng.Chance(40)) {
        // Gilded edges on the plate.
        const Paint gilt = Metal(GoldColour(rng));
        for (Part arm : kArms) c.Band(arm, B, 9, 10, gilt);
        for (Part leg : kLegs) c.Band(leg, B, 4, 5, gilt);
        c.Band(Body, B, 0, 1, gilt);
    }

    // One draw settles both whether there is a helmet and which: 0 to 37 is Great, 38 to 55
    // Barbute, 56 to 71 Open, 72 to 84 Nasal, and 85 upwards leaves the head bare. The first match
    // wins, so the thresholds must keep rising; a draw of 60 fails the first two tests and gives
    // Open.
    const int helm = rng.Below(100);
    if (helm < 85) {
        const HelmStyle style = helm < 38   ? HelmStyle::Great
                                : helm < 56 ? HelmStyle::Barbute
                                : helm < 72 ? HelmStyle::Open
                                            : HelmStyle::Nasal;
        Helmet(c, style, steel, rng);
        if (style != HelmStyle::Open && rng.Chance(40)) {
            // Rect takes x, y, width and height. Two columns from x = 3 leave three free on either
            // side of the eight wide head, so the crest runs along the middle, over the full depth
            // of the top and three rows down the back.
            c.Rect(Head, O, Face::Top, 3, 0, 2, 8, Hair(field));
            c.Rect(Head, O, Face::Back, 3, 0, 2, 3, Hair(field));
        }
    }
    if (rng.Chance(70)) Pauldrons(c, rng.Range(3, 4), steel, trim);
    if (rng.Chance(50)) {
        const Rgb cape = rng.Chance(60) ? field : Drab(rng);
        Cape(c, cape, trim, rng.Range(5, 10));
    }
}

// The colours that have to agree are rolled before anything is painted; the clothes then go on
// from the skin outwards, with the hood, the cape and the quiver last.
void Archer(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    // Pick chooses one of the colour families and Roll then varies within it, so tunics differ
    // without leaving their family. The type is spelled out because nested braces give the
    // compiler nothing to deduce it from.
    const Rgb tunic = Roll(rng.Pick<HsvRange>({{95, 135, 100, 180, 80, 150},    // forest
                                               {75, 95, 110, 170, 110, 170},    // moss
                                               {22, 34, 100, 160, 80, 140},     // buckskin
                                               {165, 190, 90, 160, 70, 130},    // teal
                                               {345, 360, 120, 180, 90, 140},   // burgundy
                                               {210, 225, 90, 150, 80, 130}}),  // slate blue
                           rng);
    // Half the time the cloak is derived from the tunic so that the two match; otherwise it gets a
    // green of its own. The shirt below follows the same scheme.
    const Rgb cloak = rng.Chance(50) ? Scale(tunic, 780) : Roll({80, 150, 60, 140, 45, 100}, rng);
    const Rgb shirt = rng.Chance(50) ? Scale(tunic, 1250) : Roll({30, 50, 30, 70, 170, 215}, rng);
    const Rgb leather = LeatherBrown(rng);
    BareBody(c, look);
    PaintHead(c, look, rng);

    c.Fill(Body, B, Cloth(tunic));
    // The neckline is cut into the tunic, so the fill has to come first.
    VNeck(c, rng.Chance(50) ? look.skin : shirt, 2);
    // The sleeves stop at row 10, which leaves the bare hands of rows 10 and 11 showing unless
    // gloves are drawn below.
    Sleeves(c, B, 0, 10, Cloth(shirt));
    for (Part arm : kArms) {
        // The bracer covers rows 6 to 9 of the sleeve. The two shaded texels, (1, 7) and (2, 8),
        // darken whatever is already there, so they have to come after the band.
        c.Band(arm, B, 6, 10, Leather(leather));
        c.Shade(arm, B, Face::Front, 1, 7, 700);
        c.Shade(arm, B, Face::Front, 2, 8, 700);
    }
    if (rng.Chance(60)) Gloves(c, B, 10, DarkLeather(rng));
    Trousers(c, B, 0, 12, Cloth(rng.Chance(50) ? Drab(rng) : Scale(tunic, 700)));
    Boots(c, B, 8, leather, true);
    Belt(c, B, 8, Scale(leather, 800), GoldColour(rng));
    CrossStrap(c, B, Scale(leather, 700));

    const bool hooded = rng.Chance(70);
    // The face cloth over rows 5 to 7 is considered only together with a hood. Whether the hood is
    // peaked is drawn in a separate statement because the Hood call holds another draw, and the
    // order of two draws in one argument list is not fixed.
    if (hooded) {
        const bool peaked = rng.Chance(50);
        Hood(c, Cloth(cloak), peaked, rng.Chance(60));
        if (rng.Chance(25)) c.Rect(Head, O, Face::Front, 1, 5, 6, 3, Cloth(Scale(cloak, 900)));
    }
    if (rng.Chance(55)) Cape(c, cloak, leather, rng.Range(4, 9));

    // A quiver over the left shoulder blade with fletched arrows.
    const Layer back = BackLayer(c);
    // The quiver follows the cape so that it stays visible where both use the same texels. It
    // takes columns 1 to 3 of the back, rows 0 to 9, and the next line turns row 9 into its metal
    // foot.
    c.Rect(Body, back, Face::Back, 1, 0, 3, 10, Leather(Scale(leather, 900)));
    c.Rect(Body, back, Face::Back, 1, 9, 3, 1, Metal(Scale(leather, 600)));
    const Rgb fletch = rng.Chance(50) ? kWhite : BoldColour(rng);
    // The back is seen from behind, so its column x meets column 7 - x of the top face. The
    // quiver's columns 1 to 3 therefore continue as 6 down to 4 here, and the feathers line up
    // across the edge.
    c.Rect(Body, back, Face::Top, 4, 0, 3, 1, Flat(fletch));
    c.Put(Body, back, Face::Top, 5, 1, Flat(Scale(fletch, 800)));
    // Row 0 of the quiver is painted over with feathers, which only works after its leather body
    // has been drawn.
    c.Rect(Body, back, Face::Back, 1, 0, 3, 1, Flat(Scale(fletch, 900)));
}

// PaintHead is not called here: the cloth fills the head, and the look supplies only the skin, the
// eyes and the brows, so its hair and beard have no effect.
void Ninja(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    const Rgb suit = Roll(rng.Pick<HsvRange>({{0, 359, 0, 40, 26, 50},        // black
                                              {215, 235, 100, 170, 50, 90},   // midnight
                                              {350, 365, 140, 200, 60, 100},  // crimson
                                              {265, 290, 90, 160, 55, 95},    // plum
                                              {100, 150, 60, 130, 40, 75},    // forest
                                              {200, 220, 5, 30, 200, 230}}),  // snow
                          rng);
    // The gold in the list is rolled before Pick chooses, so it uses up draws even when white is
    // taken. A braced list is evaluated from left to right, so the order of the draws is fixed.
    const Rgb accent = rng.Chance(60) ? BoldColour(rng) : rng.Pick({kWhite, GoldColour(rng)});
    const Paint cloth = Cloth(suit);
    BareBody(c, look);

    // Wrapped head: only a strip of skin round the eyes shows.
    c.Fill(Head, B, cloth);
    // Rows 3 and 4 are opened across the full width of the front, and PaintEyes then paints into
    // that gap, so it has to come after both this and the cloth fill.
    c.Rect(Head, B, Face::Front, 0, 3, 8, 2, look.skinPaint());
    // The brows must be settled before the next line, which turns Stern into Classic. A look with
    // Stern eyes and no brows gets brows here and then loses the style; in the other order the
    // test would no longer see Stern.
    look.brows = look.brows || look.eyeStyle == EyeStyle::Stern;
    look.eyeStyle = look.eyeStyle == EyeStyle::Dots ? EyeStyle::Dots : EyeStyle::Classic;
    PaintEyes(c, look);
    // Thirty-two columns are once round the head, four faces of eight. Row 2 is the fold just
    // above the eye opening and row 6 one near the chin.
    for (int x = 0; x < 32; ++x) {
        c.ShadeAround(Head, B, x, 2, 780);
        c.ShadeAround(Head, B, x, 6, 860);
    }

    c.Fill(Body, B, cloth);
    Sleeves(c, B, 0, 12, cloth);
    Trousers(c, B, 0, 12, cloth);
    // Crossed lapels over a darker undershirt.
    c.Rect(Body, B, Face::Front, 3, 0, 2, 2, Cloth(Scale(suit, 600)));
    // With the block above, this makes the opening end in a point: two columns wide on rows 0 and
    // 1, and one texel on row 2.
    c.Put(Body, B, Face::Front, 3, 2, Cloth(Scale(suit, 600)));
    // Each step goes one column in and one row down from both edges: (0, 1) with (7, 1), then (1,
    // 2) with (6, 2), until (3, 4) and (4, 4) meet in the middle as a V.
    for (int i = 0; i < 4; ++i) {
        c.Shade(Body, B, Face::Front, i, i + 1, 720);
        c.Shade(Body, B, Face::Front, 7 - i, i + 1, 720);
    }
    Sash(c, B, 7, accent, rng);
    const Rgb wrap = Mix(suit, {150, 146, 136}, rng.Range(40, 110));
    // Dividing the column by four shifts the pattern by one row each time four columns are passed.
    // On row 6, columns 0 to 3 get the darker shade and 4 to 7 the lighter; on row 7 it is the
    // other way round. The bandage thus seems to climb round the limb. It ends at row 10, where
    // gloves and boots begin.
    for (Part limb : kLimbs) {
        const Size s = c.PartSize(limb);
        for (int y = 6; y < 10; ++y)
            for (int x = 0; x < 2 * (s.w + s.d); ++x)
                c.Around(limb, B, x, y, Cloth((y + x / 4) % 2 ? wrap : Scale(wrap, 820)));
    }
    Gloves(c, B, 10, Scale(suit, 700));
    Boots(c, B, 10, Scale(suit, 640), false);
    for (Part leg : kLegs) c.Shade(leg, B, Face::Front, 1, 11, 500);

    const Layer back = BackLayer(c);
    if (rng.Chance(60)) {
        // A sword slung across the back, hilt over the right shoulder.
        const Rgb blade = rng.Chance(50) ? Rgb{60, 58, 62} : SteelColour(rng);
        // The blade leans because the column falls by six over ten rows in integer steps. Rows 0
        // to 10 give columns 7, 7, 6, 6, 5, 4, 4, 3, 3, 2, 1. Column 7 of the back is the wearer's
        // right.
        for (int y = 0; y < 11; ++y) {
            const int x = 7 - (y * 6) / 10;
            const bool hilt = y < 3;
            c.Put(Body, back, Face::Back, x, y,
                  hilt ? Cloth(y % 2 ? accent : kBlack) : Metal(blade));
        }
        // The guard covers columns 5 and 6 of row 3, where the loop has just put the first blade
        // texel at column 6, so it must be drawn after the loop.
        c.Rect(Body, back, Face::Back, 5, 3, 2, 1, Metal(GoldColour(rng)));
    }
    if (rng.Chance(60)) Headband(c, 2, Cloth(accent), true);
    if (rng.Chance(35)) HandGlow(c, rng.Pick<Rgb>({{70, 60, 90}, {40, 40, 46}, {120, 30, 40}}), 5);
}

Rgb RobotPaint(Prng& rng) {
    // A second call is an independent choice, so the limbs may differ from the body or land on the
    // same base colour with a slightly different jitter.
    return Jitter(rng.Pick<Rgb>({{176, 182, 190},
                                 {226, 228, 232},
                                 {86, 90, 100},
                                 {186, 52, 46},
                                 {52, 96, 176},
                                 {214, 176, 48},
                                 {214, 110, 40},
                                 {176, 108, 70},
                                 {60, 150, 150},
                                 {120, 90, 170},
                                 {70, 130, 70}}),
                  12, rng);
}

// Yellow and black warning stripes over rows [from, to).
void Hazard(Canvas& c, Part part, int from, int to) {
    // The stripes are diagonal because the row is added to the column. On row 8, columns 0 and 1
    // are yellow and 2 and 3 black; on row 9, columns 0 and 3 are yellow and 1 and 2 black. The
    // pattern repeats after four columns, so it closes without a seam on a leg 16 columns round.
    const Size s = c.PartSize(part);
    for (int y = from; y < to; ++y)
        for (int x = 0; x < 2 * (s.w + s.d); ++x)
            c.Around(part, B, x, y, Metal((x + y) % 4 < 2 ? Rgb{226, 186, 40} : Rgb{36, 34, 30}));
}

// No skin is painted underneath here, unlike in the recipes that call BareBody. The row ranges on
// each part therefore have to join up: 0 to 7 to 12 on the body, 0, 4, 6, 10, 12 on the arms and
// 0, 5, 7, 10, 12 on the legs. A gap would leave those texels without any paint.
void Robot(Canvas& c, Prng& rng) {
    const Rgb plating = RobotPaint(rng);
    const Rgb limbs = rng.Chance(45) ? RobotPaint(rng) : plating;
    const Rgb joint = Jitter({58, 60, 66}, 8, rng);
    // The range is built round the chosen hue, so 0 gives -8 to 8 and spans the start of the
    // wheel.
    const int glowHue = rng.Pick({0, 28, 120, 180, 200, 280, 320});
    const Rgb glow = Roll({glowHue - 8, glowHue + 8, 200, 255, 235, 255}, rng);
    const Rgb bright = Mix(glow, {255, 255, 255}, 150);
    const Rgb dark{24, 26, 30};

    Plate(c, Head, B, 0, 8, plating);
    c.Rect(Head, B, Face::Top, 0, 0, 8, 8, Metal(Scale(plating, 1080)));
    // The choice is kept because the mouth grille further down depends on it as well.
    const int face = rng.Below(4);
    switch (face) {
        case 0:
            c.Rect(Head, B, Face::Front, 1, 3, 2, 2, Flat(dark));
            c.Rect(Head, B, Face::Front, 5, 3, 2, 2, Flat(dark));
            c.Rect(Head, B, Face::Front, 1, 4, 2, 1, Flat(glow));
            c.Rect(Head, B, Face::Front, 5, 4, 2, 1, Flat(glow));
            break;
        case 1:
            c.Rect(Head, B, Face::Front, 0, 3, 8, 2, Flat(dark));
            c.Put(Head, B, Face::Front, 2, 4, Flat(glow));
            c.Put(Head, B, Face::Front, 5, 4, Flat(glow));
            // The outer neighbours of the two pupils, columns 1 and 6, get a weaker version of the
            // same light, which reads as glow spilling along the dark slit.
            c.Put(Head, B, Face::Front, 1, 4, Flat(Scale(glow, 600)));
            c.Put(Head, B, Face::Front, 6, 4, Flat(Scale(glow, 600)));
            break;
        case 2:
            c.Rect(Head, B, Face::Front, 2, 2, 4, 4, Flat(dark));
            c.Rect(Head, B, Face::Front, 3, 3, 2, 2, Flat(glow));
            c.Put(Head, B, Face::Front, 3, 3, Flat(bright));
            break;
        default:
            // A screen showing a friendly face.
            c.Rect(Head, B, Face::Front, 1, 1, 6, 6, Flat(dark));
            c.Rect(Head, B, Face::Front, 2, 2, 1, 2, Flat(glow));
            c.Rect(Head, B, Face::Front, 5, 2, 1, 2, Flat(glow));
            // The corners of the mouth sit on row 4, one above the bar on row 5, and that turns
            // the line into a smile.
            c.Put(Head, B, Face::Front, 1, 4, Flat(Scale(glow, 700)));
            c.Put(Head, B, Face::Front, 6, 4, Flat(Scale(glow, 700)));
            c.Rect(Head, B, Face::Front, 2, 5, 4, 1, Flat(glow));
            break;
    }
    // The grille uses row 6, which is still part of the screen of face 3 (rows 1 to 6), so that
    // face goes without it. Odd columns take the joint colour and even ones are dark.
    if (face != 3)
        for (int x = 2; x < 6; ++x) c.Put(Head, B, Face::Front, x, 6, Flat(x % 2 ? joint : dark));
    // SideColumn turns a column of one side face into the column that Around counts round the
    // whole part, so the same loop serves both sides. The block is three by three, and the light
    // goes on its centre, column 3 of row 4, after the block.
    for (Face side : {Face::Right, Face::Left}) {
        for (int y = 3; y < 6; ++y)
            for (int f = 2; f < 5; ++f)
                c.Around(Head, B, c.SideColumn(Head, side, f), y, Metal(joint));
        c.Around(Head, B, c.SideColumn(Head, side, 3), 4, Flat(glow));
    }

    Plate(c, Body, B, 0, 7, plating);
    Plate(c, Body, B, 7, 12, Scale(plating, 900));
    switch (rng.Below(4)) {
        case 0:
            c.Rect(Body, B, Face::Front, 2, 2, 4, 4, Flat(dark));
            c.Rect(Body, B, Face::Front, 3, 3, 2, 2, Flat(glow));
            break;
        case 1:
            c.Rect(Body, B, Face::Front, 2, 1, 4, 5, Flat(dark));
            c.Rect(Body, B, Face::Front, 3, 2, 2, 3, Flat(glow));
            c.Rect(Body, B, Face::Front, 2, 3, 4, 1, Flat(glow));
            // The upright bar and the crossbar share columns 3 and 4 on row 3; the bright texel
            // goes on that crossing last.
            c.Put(Body, B, Face::Front, 3, 3, Flat(bright));
            break;
        case 2:
            // A row of status lights, some lit.
            c.Rect(Body, B, Face::Front, 1, 2, 6, 2, Flat(dark));
            // Each lamp has its own draw, and an unlit one just keeps the dark panel beneath.
            // Columns 3 and 6 divide by three and take the bright shade when lit, the others the
            // plain glow.
            for (int x = 1; x < 7; ++x)
                if (rng.Chance(65)) c.Put(Body, B, Face::Front, x, 2, Flat(x % 3 ? glow : bright));
            break;
        default:
            c.Rect(Body, B, Face::Front, 1, 1, 6, 5, Metal(Scale(limbs, 850)));
            c.Rect(Body, B, Face::Front, 1, 1, 6, 1, Metal(Scale(limbs, 1150)));
            c.Rect(Body, B, Face::Front, 5, 3, 1, 2, Flat(glow));
            break;
    }
    for (int y = 8; y < 11; y += 2) c.Rect(Body, B, Face::Front, 1, y, 6, 1, Flat(dark));
    // Power pack on the back, with cooling fins.
    c.Rect(Body, B, Face::Back, 2, 1, 4, 7, Metal(joint));
    // The fins fall on rows 2, 4 and 6 of a pack that spans rows 1 to 7, so there is a plain row
    // above, between and below them.
    for (int y = 2; y < 7; y += 2)
        c.Rect(Body, B, Face::Back, 2, y, 4, 1, Metal(Scale(joint, 1400)));
    c.Put(Body, B, Face::Back, 5, 7, Flat(glow));
    for (int y = 0; y < 12; ++y) {
        c.ShadeAround(Body, B, c.SideColumn(Body, Face::Right, 2), y, 700);
        c.ShadeAround(Body, B, c.SideColumn(Body, Face::Left, 2), y, 700);
    }
    // This is decided once, before the loops, so arms and legs either all have pistons or all go
    // without. The hazard stripes are settled the same way for both legs.
    const bool pistons = rng.Chance(40);
    for (Part arm : kArms) {
        Plate(c, arm, B, 0, 4, plating);
        c.Band(arm, B, 4, 6, Mail(joint));
        if (pistons) c.Rect(arm, B, Face::Front, 1, 4, 2, 2, Metal(Scale(limbs, 1200)));
        Plate(c, arm, B, 6, 10, limbs);
        c.Band(arm, B, 10, 12, Metal(joint));
        c.Around(arm, B, c.SideColumn(arm, OuterSide(arm), 1), 2, Flat(glow));
        c.Rect(arm, B, Face::Front, 1, 11, 1, 1, Flat(dark));
    }
    const bool hazard = rng.Chance(25);
    for (Part leg : kLegs) {
        Plate(c, leg, B, 0, 5, limbs);
        c.Band(leg, B, 5, 7, Mail(joint));
        if (pistons) c.Rect(leg, B, Face::Front, 1, 5, 2, 2, Metal(Scale(limbs, 1200)));
        Plate(c, leg, B, 7, 10, limbs);
        // The stripes replace rows 8 and 9 of the plate just painted on rows 7 to 9, so row 7
        // stays plain.
        if (hazard) Hazard(c, leg, 8, 10);
        Plate(c, leg, B, 10, 12, Scale(plating, 700));
        c.Around(leg, B, c.SideColumn(leg, OuterSide(leg), 1), 3, Flat(glow));
    }

    if (rng.Chance(65)) {
        // The two edges are drawn in separate statements so that their order is fixed. The lower
        // edge comes out between 4 and 6: a top of 3 with a height of 2 gives 5.
        const int top = rng.Range(2, 3);
        const int bottom = top + rng.Range(2, 3);
        Visor(c, top, bottom, Mix(glow, dark, 110), rng.Range(110, 190));
    }
    if (rng.Chance(40)) {
        for (Face side : {Face::Right, Face::Left})
            for (int y = 2; y < 6; ++y)
                c.Around(Head, O, c.SideColumn(Head, side, 3), y, Metal(joint));
    }
    if (rng.Chance(45)) Pauldrons(c, 4, Scale(plating, 900), joint);
    if (rng.Chance(40)) {
        // One alpha serves both squares: the outer four by four gets half of it as a halo and the
        // inner two by two the full amount. A draw of 101 gives 50 outside, by integer division,
        // and 101 inside.
        const int alpha = rng.Range(80, 150);
        c.Rect(Body, O, Face::Front, 2, 2, 4, 4, Flat(glow, alpha / 2));
        c.Rect(Body, O, Face::Front, 3, 3, 2, 2, Flat(glow, alpha));
    }
    if (rng.Chance(30)) {
        for (Part leg : kLegs) Plate(c, leg, O, 0, 5, Scale(plating, 1100));
    }
}

void Mage(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    // The flag is kept because an elder also gets the beard that hangs over the robe. The
    // overrides of hair, beard and brows must be finished before PaintHead.
    const bool elder = rng.Chance(40);
    if (elder) {
        look.hair = Roll({30, 50, 0, 25, 200, 235}, rng);
        look.beard = BeardStyle::Full;
        look.brows = true;
        look.hairStyle = rng.Chance(50) ? HairStyle::Long : HairStyle::Bald;
    }
    // The glow is rolled once and shared by the eyes, the jewel on the circlet and the light round
    // the hands, so the magic has one colour on the whole figure.
    const int glowHue = rng.Pick({190, 270, 300, 120, 40, 0});
    const Rgb glow = Hsv(glowHue + rng.Range(-10, 10), 200, 255);
    if (rng.Chance(25)) {
        look.eyeStyle = EyeStyle::Glow;
        look.eyes = glow;
    }
    const int robeHue = rng.Pick({0, 25, 130, 165, 205, 230, 265, 290, 320});
    const Rgb robe = Roll({robeHue - 6, robeHue + 6, 120, 210, 70, 160}, rng);
    const Rgb inner = rng.Chance(50) ? Scale(robe, 620) : Roll({0, 359, 20, 80, 150, 220}, rng);
    const Rgb trim = rng.Chance(65) ? GoldColour(rng) : rng.Pick<Rgb>({{210, 214, 224}, kWhite});
    BareBody(c, look);
    PaintHead(c, look, rng);

    c.Fill(Body, B, Cloth(robe));
    // The front is built symmetrically about the middle: the inner robe on columns 3 and 4, with a
    // line of trim beside it on columns 2 and 5, over all twelve rows.
    c.Rect(Body, B, Face::Front, 3, 0, 2, 12, Cloth(inner));
    c.Rect(Body, B, Face::Front, 2, 0, 1, 12, Flat(trim));
    c.Rect(Body, B, Face::Front, 5, 0, 1, 12, Flat(trim));
    Sleeves(c, B, 0, 10, Cloth(robe));
    // The cuff repaints the last two rows of the sleeve, so it has to follow the full sleeve. The
    // hem on row 9 of the legs is made the same way.
    Sleeves(c, B, 8, 10, Cloth(trim));
    for (Part leg : kLegs) {
        c.Band(leg, B, 0, 10, Cloth(robe));
        c.Band(leg, B, 9, 10, Cloth(trim));
    }
    // This carries the inner strip of the body down between the legs. Seen from the front, the
    // right leg lies under body columns 0 to 3 and the left under 4 to 7, so body columns 3 and 4
    // continue as column 3 of one and column 0 of the other. Stopping after row 8 leaves the
    // trimmed hem whole.
    c.Rect(Part::RightLeg, B, Face::Front, 3, 0, 1, 9, Cloth(inner));
    c.Rect(Part::LeftLeg, B, Face::Front, 0, 0, 1, 9, Cloth(inner));
    Boots(c, B, 10, DarkLeather(rng), false);
    if (rng.Chance(50))
        Sash(c, B, 7, BoldColour(rng), rng);
    else
        Belt(c, B, 7, Scale(trim, 700), trim);
    if (rng.Chance(40)) {
        for (Part part : {Body, Part::RightLeg, Part::LeftLeg})
            Sprinkle(c, part, B, 0, 9, 5, Flat(trim), rng);
    }
    if (rng.Chance(45)) Emblem(c, Body, B, Face::Back, 2, 2, 4, 5, Flat(trim), rng);
    // The long beard has to come after the robe, the sash and the trim so that it falls over them.
    if (elder) ChestBeard(c, look.hair, rng.Range(3, 5), rng);

    // A draw of 0 to 34 gives a hood, 35 to 64 a cap with a badge, 65 to 79 a circlet with a
    // jewel, and anything higher leaves the head as it was painted.
    const int hat = rng.Below(100);
    if (hat < 35) {
        const bool peaked = rng.Chance(60);
        Hood(c, Cloth(robe), peaked, rng.Chance(50));
    } else if (hat < 65) {
        Cap(c, 3, Cloth(Scale(robe, 900)), trim);
        c.Put(Head, O, Face::Front, 4, 1, Flat(trim));
    } else if (hat < 80) {
        Headband(c, 2, Metal(trim), false);
        c.Rect(Head, O, Face::Front, 3, 2, 2, 1, Flat(glow));
    }
    if (rng.Chance(55)) HandGlow(c, glow, rng.Range(3, 6));
    if (rng.Chance(30)) {
        // A high collar, open at the throat.
        c.Band(Body, O, 0, 2, Cloth(trim));
        // The collar goes all the way round first, and columns 2 to 5 of its front are then taken
        // out again. In the other order the band would close the gap.
        for (int x = 2; x < 6; ++x)
            for (int y = 0; y < 2; ++y) c.Erase(Body, Face::Front, x, y);
    }
}

// Small gashes: a dark core with a raw rim beside and below it.
void Wounds(Canvas& c, Part part, Layer layer, int count, Prng& rng) {
    // The row stops at height - 2 so that the rim below stays on the part: on a body of 12 rows
    // the core lies on rows 1 to 10 and the rim reaches 11 at most. To the side there is no such
    // limit: a core on column 31 of the head asks for column 32, so this relies on how Around
    // treats columns past the last.
    const Size s = c.PartSize(part);
    for (int i = 0; i < count; ++i) {
        const int x = rng.Below(2 * (s.w + s.d));
        const int y = rng.Range(1, s.h - 2);
        c.Around(part, layer, x, y, Flat({84, 18, 20}));
        c.Around(part, layer, x + 1, y, Flat({132, 40, 36}));
        c.Around(part, layer, x, y + 1, Flat({112, 34, 30}));
    }
}

void Undead(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.rotten = true;
    // The hue is fixed here, not left to the range, because the choice of shirt below compares
    // against it. The bluish and violet hues above 150 get a much lower saturation, 25 to 60, than
    // the greens and yellows.
    const int fleshHue = rng.Chance(65) ? rng.Range(85, 125) : rng.Pick({60, 200, 280});
    const HsvRange flesh = fleshHue > 150 ? HsvRange{fleshHue, fleshHue, 25, 60, 110, 160}
                                          : HsvRange{fleshHue, fleshHue, 80, 150, 110, 160};
    look.skin = Roll(flesh, rng);
    // Draws 0 to 39 give Sockets, 40 to 69 Glow and the rest Dots. The colour below depends on the
    // result: dots are nearly black, the other two styles shine.
    const int eyes = rng.Below(100);
    look.eyeStyle = eyes < 40 ? EyeStyle::Sockets : eyes < 70 ? EyeStyle::Glow : EyeStyle::Dots;
    look.eyes = look.eyeStyle == EyeStyle::Dots ? Rgb{20, 20, 24}
                                                : Hsv(rng.Pick({0, 50, 100, 180}), 230, 255);
    // Teeth is listed twice to double its weight: two entries of four, against one each for the
    // others.
    look.mouth =
        rng.Pick({MouthStyle::Teeth, MouthStyle::Teeth, MouthStyle::Open, MouthStyle::Frown});
    look.beard = BeardStyle::None;
    look.brows = false;
    if (rng.Chance(50)) look.hairStyle = HairStyle::Bald;
    look.hair = Scale(look.hair, 700);
    BareBody(c, look);
    PaintHead(c, look, rng);
    // These gashes lie on top of the painted face. The head is visited again by the loop over all
    // parts further down, so it can end up with as many as four.
    Wounds(c, Head, B, rng.Range(0, 2), rng);

    // Rags in a hue well away from the flesh, so the two never blur together.
    int shirtHue = 0;
    // The draw is repeated until the hues are at least 60 apart. Flesh at 125 rejects 175, which
    // is only 50 away, while 0 or 200 would pass. The list holds an acceptable hue for each
    // possible flesh, so the loop can end. The plain difference is enough without going round the
    // wheel: even flesh at 280 and a shirt at 0 are 80 apart that way.
    do {
        shirtHue = rng.Pick({0, 22, 40, 175, 200, 222, 265, 330});
    } while (std::abs(shirtHue - fleshHue) < 60);
    const Rgb shirt = Roll({shirtHue - 8, shirtHue + 8, 80, 160, 90, 170}, rng);
    const Rgb pants = rng.Chance(60) ? Roll({200, 235, 50, 120, 50, 110}, rng) : Drab(rng);
    RaggedBand(c, Body, B, 0, 11, 1, Cloth(shirt), rng);
    // Specks of skin are scattered over the finished shirt as holes, so they have to come after
    // it.
    Sprinkle(c, Body, B, 1, 10, 3, look.skinPaint(), rng);
    // The length is drawn inside the loop, so one sleeve can be torn off much higher than the
    // other; the trouser legs are treated likewise.
    for (Part arm : kArms) RaggedBand(c, arm, B, 0, rng.Range(3, 7), 1, Cloth(shirt), rng);
    for (Part leg : kLegs) RaggedBand(c, leg, B, 0, rng.Range(7, 10), 1, Cloth(pants), rng);
    if (rng.Chance(40)) Boots(c, B, 10, DarkLeather(rng), false);
    if (rng.Chance(25)) {
        // Torn open over the ribs.
        const Paint bone = Flat({214, 206, 180});
        c.Rect(Body, B, Face::Front, 2, 2, 4, 5, Flat({60, 30, 32}));
        // The ribs lie on rows 2, 4 and 6 of the dark hole, and the next line joins them with a
        // breastbone on columns 3 and 4.
        for (int y = 2; y < 7; y += 2) c.Rect(Body, B, Face::Front, 2, y, 4, 1, bone);
        c.Rect(Body, B, Face::Front, 3, 2, 2, 5, bone);
    }
    // This comes after the rags and the boots, so gashes show on cloth and leather as well as on
    // skin.
    for (Part part : kAllParts) Wounds(c, part, B, rng.Range(0, 2), rng);
    if (rng.Chance(30)) {
        // A stitched seam down the chest.
        const int x = rng.Range(2, 5);
        // The seam column lies between 2 and 5, so the cross stitches beside it stay within
        // columns 1 to 6 of the front. They fall on the odd rows, 1 to 9.
        for (int y = 1; y < 10; ++y) {
            c.Put(Body, B, Face::Front, x, y, Flat({40, 30, 30}));
            if (y % 2) {
                c.Put(Body, B, Face::Front, x - 1, y, Flat({60, 44, 40}));
                c.Put(Body, B, Face::Front, x + 1, y, Flat({60, 44, 40}));
            }
        }
    }

    if (rng.Chance(55)) {
        RaggedBand(c, Body, O, 0, rng.Range(6, 10), 2, Cloth(Scale(shirt, 850)), rng);
        // Holes are torn in the overshirt cell by cell, 24 columns being once round the body. Each
        // of the 288 cells takes a draw whether or not it was painted, so the draws that follow do
        // not depend on the ragged edge.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 24; ++x)
                if (rng.Chance(18)) c.EraseAround(Body, x, y);
        for (Part arm : kArms) RaggedBand(c, arm, O, 0, rng.Range(2, 4), 1, Cloth(shirt), rng);
    }
    if (look.eyeStyle != EyeStyle::Dots && rng.Chance(60)) {
        // A haze round the glowing eyes.
        for (int x : {0, 1, 2, 3, 4, 5, 6, 7}) {
            // The eyes take columns 1, 2, 5 and 6. These get the stronger haze on row 4 and a
            // faint one above on row 3; the columns beside and between them get only the weak haze
            // on row 4.
            const bool eye = x != 0 && x != 3 && x != 4 && x != 7;
            c.Put(Head, O, Face::Front, x, 4, Flat(look.eyes, eye ? 120 : 50));
            if (eye) c.Put(Head, O, Face::Front, x, 3, Flat(look.eyes, 45));
        }
    }
    if (rng.Chance(30)) Trousers(c, O, 0, rng.Range(3, 6), Cloth(Scale(pants, 900)));
}

// The coat colour and the gold are rolled whether or not the long coat is worn, because the hat,
// the belt and the earring use them too.
void Pirate(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.beard = rng.Pick({BeardStyle::Full, BeardStyle::Full, BeardStyle::Goatee,
                           BeardStyle::Moustache, BeardStyle::Stubble, BeardStyle::None});
    look.eyepatch = rng.Chance(35);
    look.scar = look.scar || rng.Chance(25);
    const HsvRange coatRange = rng.Pick<HsvRange>({{350, 365, 150, 210, 90, 140},
                                                   {215, 230, 120, 190, 50, 100},
                                                   {18, 30, 120, 180, 50, 90},
                                                   {0, 359, 0, 30, 25, 45},
                                                   {130, 160, 100, 170, 40, 80}});
    const Rgb coat = Roll(coatRange, rng);
    const Rgb gold = GoldColour(rng);
    const Rgb shirt = Roll({30, 50, 10, 50, 200, 240}, rng);
    BareBody(c, look);
    PaintHead(c, look, rng);

    c.Fill(Body, B, Cloth(shirt));
    if (rng.Chance(30)) {
        const Rgb stripe = rng.Chance(50) ? Roll({350, 365, 150, 200, 130, 170}, rng)
                                          : Roll({215, 230, 140, 200, 60, 100}, rng);
        // The stripes lie on the odd rows of the torso alone, and they go on before the neckline,
        // which would otherwise be crossed by them.
        for (int y = 1; y < 12; y += 2) c.Band(Body, B, y, y + 1, Cloth(stripe));
    }
    VNeck(c, look.skin, 3);
    Sleeves(c, B, 0, 10, Cloth(shirt));
    Sleeves(c, B, 9, 10, Cloth(Scale(shirt, 880)));
    const Rgb pants = rng.Chance(60) ? Drab(rng) : Roll({25, 40, 60, 120, 120, 170}, rng);
    Trousers(c, B, 0, 12, Cloth(pants));
    if (rng.Chance(25)) {
        // Every other column round the leg is darkened over its full height, which gives upright
        // stripes in two shades of the same cloth. The boots are painted later and cover the lower
        // end.
        for (Part leg : kLegs)
            for (int x = 0; x < 16; x += 2)
                for (int y = 0; y < 12; ++y) c.ShadeAround(leg, B, x, y, 760);
    }
    Boots(c, B, 6, rng.Chance(50) ? DarkLeather(rng) : kBlack, true);
    Sash(c, B, 7, BoldColour(rng), rng);
    if (rng.Chance(50)) Belt(c, B, 6, DarkLeather(rng), gold);
    if (rng.Chance(35)) {
        const Face ear = rng.Chance(50) ? Face::Right : Face::Left;
        c.Around(Head, B, c.SideColumn(Head, ear, 3), 6, Metal(gold));
    }

    if (rng.Chance(65)) {
        // A long coat worn open over the shirt, its tails down the legs.
        const Paint cloth = Cloth(coat);
        OpenCoat(c, cloth, 4, 10, 6);
        // Columns 1 and 6 mirror each other, so the buttons form two even rows along the open
        // edges. They go on after the coat, which would hide them.
        Buttons(c, O, 1, 2, 9, gold);
        Buttons(c, O, 6, 2, 9, gold);
        Sleeves(c, O, 8, 10, Cloth(gold));
        for (Part leg : kLegs) c.Rect(leg, O, Face::Back, 0, 5, 4, 1, Cloth(gold));
    }
    // Up to 44 the pirate gets a felt hat with a badge, from 45 to 84 a spotted scarf, and above
    // that nothing on the head.
    const int hat = rng.Below(100);
    if (hat < 45) {
        const Rgb felt = rng.Chance(50) ? kBlack : Scale(coat, 700);
        Cap(c, 3, Cloth(felt), gold);
        c.Rect(Head, O, Face::Front, 3, 0, 2, 2, Flat(kWhite));
        c.Put(Head, O, Face::Front, 3, 1, Flat(kBlack));
    } else if (hat < 85) {
        const Rgb scarf =
            rng.Chance(60) ? Roll({350, 365, 170, 220, 150, 200}, rng) : BoldColour(rng);
        Cap(c, 2, Cloth(scarf), Scale(scarf, 850));
        // The spots come before the headband, so the knot band stays free of them where the two
        // overlap.
        Sprinkle(c, Head, O, 0, 2, 12, Flat(kWhite), rng);
        Headband(c, 1, Cloth(Scale(scarf, 850)), true);
    }
}

void Soldier(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.hairStyle =
        rng.Pick({HairStyle::Short, HairStyle::Short, HairStyle::Bald, HairStyle::Fringe});
    // A beard of whatever style is cut down to stubble, while a clean chin stays clean.
    if (look.beard != BeardStyle::None) look.beard = BeardStyle::Stubble;
    static const Rgb kCamo[][4] = {
        {{84, 96, 52}, {60, 72, 40}, {104, 86, 56}, {40, 40, 32}},
        {{196, 170, 122}, {168, 140, 96}, {136, 110, 76}, {208, 190, 150}},
        {{120, 124, 128}, {86, 90, 96}, {150, 152, 156}, {56, 58, 62}},
        {{220, 224, 228}, {190, 196, 202}, {150, 156, 164}, {235, 238, 240}},
        {{70, 88, 60}, {98, 116, 70}, {52, 62, 44}, {128, 120, 84}},
    };
    // All four shades are varied even if the plain uniform below replaces them, so those draws are
    // used up in either case.
    Rgb camo[4];
    const auto& base = kCamo[rng.Below(5)];
    for (int i = 0; i < 4; ++i) camo[i] = Jitter(base[i], 6, rng);
    const bool plain = rng.Chance(30);
    if (plain) {
        const int hue = rng.Pick({75, 40, 215, 30});
        const Rgb uniform = Roll({hue - 8, hue + 8, 40, 110, 70, 130}, rng);
        // The plain uniform still fills all four slots, with factors 900, 960, 1020 and 1080,
        // because the collar, cuffs, gloves, helmet and vest read them later without asking which
        // kind it is.
        for (int i = 0; i < 4; ++i) camo[i] = Scale(uniform, 900 + 60 * i);
    }
    BareBody(c, look);
    PaintHead(c, look, rng);
    if (rng.Chance(25)) WarPaint(c, rng.Pick<Rgb>({{40, 56, 34}, {30, 30, 30}}), rng);

    // The choice between plain cloth and pattern is made in this one place, so torso, arms and
    // legs agree. Only the pattern is given the generator.
    auto wear = [&](Part part, int from, int to) {
        if (plain)
            c.Band(part, B, from, to, Cloth(camo[1]));
        else
            Camouflage(c, part, B, from, to, camo, rng);
    };
    wear(Body, 0, 12);
    const bool rolled = rng.Chance(35);
    // With rolled sleeves the cloth ends at row 6, its last row becomes the thicker cuff, and the
    // skin from BareBody shows beneath.
    for (Part arm : kArms) {
        wear(arm, 0, rolled ? 6 : 12);
        if (rolled) c.Band(arm, B, 5, 6, Cloth(Scale(camo[0], 1150)));
    }
    for (Part leg : kLegs) wear(leg, 0, 12);
    // Breast pockets and collar, pressed into whatever pattern is there.
    for (int x : {1, 5})
        for (int y = 2; y < 5; ++y)
            for (int i = 0; i < 2; ++i)
                c.Shade(Body, B, Face::Front, x + i, y, y == 2 ? 1150 : 860);
    c.Rect(Body, B, Face::Front, 3, 0, 2, 1, Cloth(Scale(camo[3], 700)));
    for (int x : {2, 5}) c.Shade(Body, B, Face::Front, x, 0, 760);
    const Rgb flag = BoldColour(rng);
    c.Rect(Part::RightArm, B, Face::Right, 1, 1, 2, 2, Cloth(flag));
    c.Put(Part::RightArm, B, Face::Right, 1, 1, Cloth(Mix(flag, kWhite, 160)));
    const Rgb webbing = Roll({35, 60, 30, 80, 50, 80}, rng);
    Belt(c, B, 8, webbing, {110, 110, 106});
    Boots(c, B, 9, rng.Chance(60) ? Rgb{34, 32, 30} : Rgb{120, 92, 60}, false);
    // The laces darken the boot leather that is already there, so they follow the boots.
    for (Part leg : kLegs) {
        c.Shade(leg, B, Face::Front, 1, 9, 700);
        c.Shade(leg, B, Face::Front, 2, 10, 700);
    }
    if (rng.Chance(50)) Gloves(c, B, 10, rng.Chance(50) ? Rgb{36, 34, 34} : Scale(camo[2], 900));

    const int headgear = rng.Below(100);
    // A draw below 70 gives a helmet, 70 to 89 a beret, and 90 or more a bare head.
    if (headgear < 70) {
        const Rgb shell = Scale(camo[rng.Below(2)], 880);
        Cap(c, 3, Cloth(shell), Scale(shell, 760));
        for (Face side : {Face::Right, Face::Left})
            for (int y = 3; y < 8; ++y)
                c.Around(Head, O, c.SideColumn(Head, side, 1), y, Leather(webbing));
        if (rng.Chance(45)) {
            // Goggles pushed up on the helmet.
            const Rgb lens = rng.Pick<Rgb>({{60, 90, 120}, {160, 110, 40}, {80, 120, 80}});
            // The strap runs once round the helmet on row 1, and the lenses then replace four of
            // its texels at the front. Their transparency is drawn separately for each.
            for (int x = 0; x < 32; ++x) c.Around(Head, O, x, 1, Leather({30, 30, 30}));
            c.Rect(Head, O, Face::Front, 1, 1, 2, 1, Flat(lens, rng.Range(150, 210)));
            c.Rect(Head, O, Face::Front, 5, 1, 2, 1, Flat(lens, rng.Range(150, 210)));
        }
    } else if (headgear < 90) {
        const Rgb beret = rng.Chance(50) ? BoldColour(rng) : Scale(camo[0], 800);
        Cap(c, 2, Cloth(beret), {40, 34, 30});
        c.Rect(Head, O, Face::Front, 5, 0, 1, 1, Metal(GoldColour(rng)));
        // One extra row on the right side only lets the beret hang over that ear.
        for (int f = 0; f < 8; ++f)
            c.Around(Head, O, c.SideColumn(Head, Face::Right, f), 2, Cloth(beret));
    }
    if (rng.Chance(60)) {
        const Rgb vest =
            rng.Chance(50) ? Scale(camo[1], 850) : Roll({35, 80, 25, 80, 70, 110}, rng);
        const Paint cloth = Cloth(vest);
        // The vest proper starts at row 1. Row 0 carries only the two shoulder straps, columns 1
        // and 2 and columns 5 and 6, at front and back; the strips on the top face join them over
        // the shoulders and the neck stays free.
        c.Band(Body, O, 1, 10, cloth);
        for (Face face : {Face::Front, Face::Back}) {
            c.Rect(Body, O, face, 1, 0, 2, 1, cloth);
            c.Rect(Body, O, face, 5, 0, 2, 1, cloth);
        }
        c.Rect(Body, O, Face::Top, 1, 0, 2, 4, cloth);
        c.Rect(Body, O, Face::Top, 5, 0, 2, 4, cloth);
        for (int x : {1, 5}) {
            c.Rect(Body, O, Face::Front, x, 6, 2, 3, Cloth(Scale(vest, 880)));
            // The flap repaints the first row of the pouch, so it has to follow it.
            c.Rect(Body, O, Face::Front, x, 6, 2, 1, Cloth(Scale(vest, 1120)));
        }
        c.Rect(Body, O, Face::Front, 3, 2, 2, 1, Cloth(Scale(vest, 700)));
    }
    if (rng.Chance(40)) {
        for (Part leg : kLegs) c.Rect(leg, O, Face::Front, 0, 5, 4, 2, Metal({46, 46, 50}));
    }
}

// A round shield slung on the back: rim, painted field and a metal boss.
void RoundShield(Canvas& c, Layer layer, Rgb field, Rgb second, Rgb rim) {
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Doubling the coordinates puts the centre, which lies between four texels, on a whole
            // number: dx takes odd values from -7 to 7 and dy from -9 to 9, and no fractions are
            // needed.
            const int dx = 2 * x - 7, dy = 2 * y - 9;
            const int r2 = dx * dx + dy * dy;
            // The limits are squared distances in doubled units. Texel (0, 0) gives 49 + 81 = 130
            // and is left out, (3, 0) gives 1 + 81 = 82 and is just rim, (0, 4) gives 49 + 1 = 50
            // and is field, and the four middle texels give 2 and form the boss.
            if (r2 > 82) continue;
            // The two tests differ in the upper right and lower left quarters, which take the
            // first colour; the other two take the second.
            Paint p = Cloth((x < 4) != (y < 5) ? field : second);
            if (r2 > 52)
                p = Metal(rim);
            else if (r2 < 6)
                p = Metal(Scale(rim, 1200));
            c.Put(Body, layer, Face::Back, x, y + 1, p);
        }
    }
}

void Viking(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.hairStyle = rng.Pick(
        {HairStyle::Long, HairStyle::Long, HairStyle::Mohawk, HairStyle::Short, HairStyle::Bald});
    // Most vikings get one of four typical hair colours with some variation; the rest keep the one
    // from the random look.
    look.hair =
        rng.Chance(60)
            ? Jitter(rng.Pick<Rgb>({{214, 170, 96}, {176, 84, 36}, {150, 60, 30}, {110, 72, 40}}),
                     8, rng)
            : look.hair;
    look.beard = rng.Pick({BeardStyle::Full, BeardStyle::Full, BeardStyle::Full, BeardStyle::Goatee,
                           BeardStyle::Moustache});
    look.brows = true;
    look.scar = look.scar || rng.Chance(25);
    const Rgb wool = Roll({0, 359, 40, 120, 70, 140}, rng);
    const Rgb leather = LeatherBrown(rng);
    const Rgb fur =
        Roll(rng.Pick<HsvRange>({{20, 35, 60, 120, 70, 130}, {0, 40, 0, 25, 90, 170}}), rng);
    BareBody(c, look);
    PaintHead(c, look, rng);
    if (rng.Chance(30)) WarPaint(c, {50, 80, 160}, rng);

    const bool bareChest = rng.Chance(35);
    // A bare chest needs no paint of its own: skipping the fill leaves the skin from BareBody, and
    // the arms stay bare with it.
    if (!bareChest) {
        c.Fill(Body, B, Cloth(wool));
        VNeck(c, look.skin, 2);
        if (rng.Chance(50)) Sleeves(c, B, 0, 7, Cloth(wool));
    }
    // One metal is kept for the arm rings, the belt and its pendant, and it is also the fallback
    // for the helmet, so the fittings match.
    const Rgb ring = rng.Chance(50) ? SteelColour(rng) : GoldColour(rng);
    for (Part arm : kArms) {
        c.Band(arm, B, 3, 4, Metal(ring));
        c.Band(arm, B, 7, 10, Leather(leather));
    }
    const Rgb breeches = rng.Chance(50) ? Drab(rng) : Scale(wool, 750);
    Trousers(c, B, 0, 12, Cloth(breeches));
    for (Part leg : kLegs)
        for (int y = 6; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x + y) % 3 == 0) c.Around(leg, B, x, y, Leather(Scale(leather, 850)));
    for (Part leg : kLegs) c.Band(leg, B, 10, 12, Fur(fur));
    Belt(c, B, 8, Scale(leather, 800), ring);
    c.Rect(Body, B, Face::Front, 3, 9, 2, 1, Metal(ring));
    if (look.beard == BeardStyle::Full) ChestBeard(c, look.hair, rng.Range(2, 4), rng);

    if (rng.Chance(55)) Helmet(c, HelmStyle::Nasal, rng.Chance(70) ? SteelColour(rng) : ring, rng);
    if (rng.Chance(60)) {
        c.Band(Body, O, 0, 2, Fur(fur));
        Sleeves(c, O, 0, 2, Fur(fur));
        // Rows 0 and 1 are closed fur. On row 2 each of the 24 columns is drawn for separately,
        // which frays the lower edge.
        for (int x = 0; x < 24; ++x)
            if (rng.Chance(50)) c.Around(Body, O, x, 2, Fur(Scale(fur, 900)));
    }
    if (rng.Chance(45)) {
        // The field has a statement of its own because the shield call draws a steel as well, and
        // the order of arguments is not fixed.
        const Rgb field = BoldColour(rng);
        RoundShield(c, BackLayer(c), field, kWhite, SteelColour(rng));
    }
}

void Samurai(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.hairStyle = rng.Chance(70) ? HairStyle::Topknot : HairStyle::Short;
    look.beard =
        rng.Pick({BeardStyle::Moustache, BeardStyle::Goatee, BeardStyle::None, BeardStyle::None});
    if (rng.Chance(50)) look.eyeStyle = EyeStyle::Stern;
    look.brows = true;
    // Lacquer and lacing in the pairings armourers favoured; free choice
    // gives garish clashes.
    const Rgb gold{214, 176, 70}, silk{226, 226, 220}, crimson{190, 40, 44}, indigo{60, 90, 190},
        ink{30, 28, 30};
    struct Scheme {
        Rgb lacquer, cordA, cordB;
    };
    const Scheme scheme = rng.Pick<Scheme>({{{176, 40, 38}, gold, ink},
                                            {{34, 32, 36}, crimson, indigo},
                                            {{34, 32, 36}, gold, silk},
                                            {{40, 52, 96}, silk, gold},
                                            {{48, 82, 52}, gold, silk},
                                            {{110, 66, 40}, gold, ink}});
    // One lacquer and one cord are settled here and used for the cuirass, the helmet and the
    // shoulder guards. The cord is one of the two that belong to the chosen scheme, so it cannot
    // clash with the lacquer by chance.
    const Rgb lacquer = Jitter(scheme.lacquer, 10, rng);
    const Rgb cord = Jitter(rng.Chance(50) ? scheme.cordA : scheme.cordB, 8, rng);
    const Rgb kimono = rng.Chance(50) ? Drab(rng) : Roll({0, 359, 60, 140, 90, 160}, rng);
    const Rgb hakama = Roll({200, 260, 20, 90, 40, 90}, rng);
    BareBody(c, look);
    PaintHead(c, look, rng);

    c.Fill(Body, B, Cloth(kimono));
    // The armour leaves one row for the belt: scales on rows 0 to 6, the band on row 7, and the
    // skirt from row 8 in a darker lacquer. The skirt is then opened on columns 3 and 4, where the
    // trousers show through.
    Lamellar(c, Body, B, 0, 7, lacquer, cord);
    c.Band(Body, B, 7, 8, Cloth(rng.Chance(50) ? cord : kimono));
    Lamellar(c, Body, B, 8, 12, Scale(lacquer, 900), cord);
    c.Rect(Body, B, Face::Front, 3, 9, 2, 3, Cloth(hakama));
    VNeck(c, kimono, 1);
    Sleeves(c, B, 0, 6, Cloth(kimono));
    for (Part arm : kArms) {
        c.Band(arm, B, 6, 10, Cloth(Scale(kimono, 600)));
        Plate(c, arm, B, 7, 9, Scale(lacquer, 900));
    }
    Gloves(c, B, 10, {40, 36, 34});
    for (Part leg : kLegs) {
        // The ranges join without a gap: trousers to row 7, shin guards on 8 to 10 and the sandal
        // on 11. Every third column from 1 is darkened over the trouser rows as a pleat.
        c.Band(leg, B, 0, 8, Cloth(hakama));
        for (int y = 0; y < 8; ++y)
            for (int x = 1; x < 16; x += 3) c.ShadeAround(leg, B, x, y, 820);
        Plate(c, leg, B, 8, 11, Scale(lacquer, 880));
        c.Band(leg, B, 11, 12, Leather({188, 158, 100}));
    }

    if (rng.Chance(65)) {
        Cap(c, 3, Metal(lacquer), cord);
        // The neck guard lies over the cap. Its plates alternate between full and darker lacquer
        // by row, and it reaches row 5 at the back but only row 4 at the sides. There it starts at
        // column 3, counted from the front, so the temples stay clear.
        for (int y = 0; y < 6; ++y) {
            c.Rect(Head, O, Face::Back, 0, y, 8, 1, Metal(Scale(lacquer, y % 2 ? 820 : 1000)));
            for (Face side : {Face::Right, Face::Left})
                for (int f = 3; f < 8; ++f)
                    if (y < 5)
                        c.Around(Head, O, c.SideColumn(Head, side, f), y,
                                 Metal(Scale(lacquer, y % 2 ? 820 : 1000)));
        }
        const Paint crest = Metal(GoldColour(rng));
        // The two horns run inwards from (1, 0) and (6, 0) through (2, 1) and (5, 1) to the block
        // in the middle, which makes a V over the brow.
        c.Put(Head, O, Face::Front, 1, 0, crest);
        c.Put(Head, O, Face::Front, 6, 0, crest);
        c.Put(Head, O, Face::Front, 2, 1, crest);
        c.Put(Head, O, Face::Front, 5, 1, crest);
        c.Rect(Head, O, Face::Front, 3, 1, 2, 2, crest);
        // The mask is considered only inside the helmet branch, so a bare-headed samurai cannot
        // get one. Its teeth and nose go on after the plate of rows 5 to 7.
        if (rng.Chance(40)) {
            // A war mask over mouth and chin.
            const Rgb mask = rng.Chance(50) ? lacquer : Rgb{40, 38, 40};
            c.Rect(Head, O, Face::Front, 0, 5, 8, 3, Metal(mask));
            c.Rect(Head, O, Face::Front, 2, 6, 4, 1, Flat({226, 220, 200}));
            c.Rect(Head, O, Face::Front, 3, 5, 2, 1, Metal(Scale(mask, 1200)));
        }
    }
    if (rng.Chance(70)) {
        for (Part arm : kArms) Lamellar(c, arm, O, 0, 5, lacquer, cord);
    }
}

void Assassin(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    look.beard = rng.Pick({BeardStyle::None, BeardStyle::Stubble, BeardStyle::Goatee});
    const Rgb robe = Roll(rng.Pick<HsvRange>({{30, 50, 0, 25, 215, 240},
                                              {0, 359, 0, 30, 28, 48},
                                              {350, 365, 150, 210, 60, 100},
                                              {210, 230, 100, 170, 45, 85},
                                              {0, 359, 0, 20, 80, 110}}),
                          rng);
    const Rgb accent = rng.Chance(70) ? Roll({350, 370, 170, 220, 130, 180}, rng) : GoldColour(rng);
    const Rgb leather = DarkLeather(rng);
    BareBody(c, look);
    PaintHead(c, look, rng);

    c.Fill(Body, B, Cloth(robe));
    // The robe wraps across the chest; its edge is often trimmed.
    const bool trimmed = rng.Chance(55);
    // The edges cross in the middle: step 3 paints columns 3 and 4 of row 3 and step 4 the same
    // two of row 4 with the sides swapped. No texel is visited twice, so the shaded version is not
    // darkened doubly.
    for (int i = 0; i < 5; ++i) {
        if (trimmed) {
            c.Put(Body, B, Face::Front, i, i, Cloth(accent));
            c.Put(Body, B, Face::Front, 7 - i, i, Cloth(accent));
        } else {
            c.Shade(Body, B, Face::Front, i, i, 780);
            c.Shade(Body, B, Face::Front, 7 - i, i, 780);
        }
    }
    c.Rect(Body, B, Face::Front, 3, 0, 2, 2, Cloth(Scale(robe, 500)));
    Sash(c, B, 7, accent, rng);
    Belt(c, B, 9, leather, SteelColour(rng));
    if (rng.Chance(50)) {
        // A bandolier of throwing knives.
        CrossStrap(c, B, leather);
        // The knives follow the slanting strap by integer division: rows 1, 3 and 5 give columns
        // 1, 2 and 4. They have to come after the strap to be seen.
        for (int y = 1; y < 7; y += 2)
            c.Put(Body, B, Face::Front, (y * 7) / 11 + 1, y, Metal({206, 210, 216}));
    }
    Sleeves(c, B, 0, 8, Cloth(robe));
    for (Part arm : kArms) {
        c.Band(arm, B, 7, 10, Leather(leather));
        c.Around(arm, B, c.SideColumn(arm, OuterSide(arm), 1), 9, Metal({200, 204, 210}));
    }
    Gloves(c, B, 10, Scale(leather, 800));
    Trousers(c, B, 0, 12, Cloth(Scale(robe, 600)));
    for (Part leg : kLegs) {
        // The skirt of the robe covers only the front and back of the legs, so the darker trousers
        // show at the sides like a slit. The hem is marked at the front on row 5, its last row.
        c.Rect(leg, B, Face::Front, 0, 0, 4, 6, Cloth(robe));
        c.Rect(leg, B, Face::Back, 0, 0, 4, 6, Cloth(robe));
        c.Rect(leg, B, Face::Front, 0, 5, 4, 1, Cloth(accent));
    }
    Boots(c, B, 9, leather, false);

    if (rng.Chance(90)) {
        Hood(c, Cloth(robe), true, rng.Chance(50));
        if (rng.Chance(30))
            c.Rect(Head, O, Face::Front, 1, 5, 6, 3,
                   Cloth(rng.Chance(50) ? accent : Scale(robe, 600)));
    }
    if (rng.Chance(60)) {
        for (Part leg : kLegs) {
            // The outer skirt is one row longer than the one beneath, with its hem on row 6, so it
            // hides the inner hem on row 5 and does not show two lines.
            c.Rect(leg, O, Face::Front, 0, 0, 4, 7, Cloth(robe));
            c.Rect(leg, O, Face::Back, 0, 0, 4, 7, Cloth(robe));
            c.Rect(leg, O, Face::Front, 0, 6, 4, 1, Cloth(accent));
        }
    }
    if (rng.Chance(30)) Cape(c, Scale(robe, 850), accent, 0);
}

void Astronaut(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    const Rgb suit = Roll(rng.Pick<HsvRange>({{0, 359, 0, 18, 220, 240},
                                              {18, 30, 180, 220, 215, 245},
                                              {200, 220, 10, 40, 170, 200}}),
                          rng);
    const Rgb accent = BoldColour(rng);
    const Rgb grey{110, 114, 122};
    BareBody(c, look);
    // The face is still needed under the helmet, because the visor tint has an alpha of only 130
    // to 200, and because some astronauts go without a helmet.
    PaintHead(c, look, rng);

    const Paint fabric{suit, 30, Grain::Fine};
    c.Fill(Body, B, fabric);
    Sleeves(c, B, 0, 12, fabric);
    Trousers(c, B, 0, 12, fabric);
    if (rng.Chance(55)) {
        // Suit controls on the chest.
        c.Rect(Body, B, Face::Front, 2, 2, 4, 4, Metal(grey));
        // The four lamps fill the middle two by two texels of the control box, so they go on after
        // it.
        c.Put(Body, B, Face::Front, 3, 3, Flat({220, 50, 50}));
        c.Put(Body, B, Face::Front, 4, 3, Flat({60, 200, 80}));
        c.Put(Body, B, Face::Front, 3, 4, Flat({240, 200, 60}));
        c.Put(Body, B, Face::Front, 4, 4, Flat({60, 120, 230}));
    } else {
        // Mission badge and name tape.
        Emblem(c, Body, B, Face::Front, 4, 2, 2, 2, Flat(accent), rng);
        c.Rect(Body, B, Face::Front, 1, 2, 2, 1, Flat(kWhite));
        c.Rect(Body, B, Face::Front, 1, 4, 6, 1, Cloth(Scale(accent, 800)));
    }
    c.Band(Body, B, 8, 9, Metal(grey));
    // The position and the doubling are drawn before the loop so that all limbs match. The first
    // stripe lies on row 1 to 3 and the second two rows lower, on row 5 at most, which keeps both
    // clear of the darkened joint on row 6.
    const int stripe = rng.Range(1, 3);
    const bool doubled = rng.Chance(35);
    for (Part limb : kLimbs) {
        c.Band(limb, B, stripe, stripe + 1, Cloth(accent));
        if (doubled) c.Band(limb, B, stripe + 2, stripe + 3, Cloth(accent));
        const Size s = c.PartSize(limb);
        for (int x = 0; x < 2 * (s.w + s.d); ++x) c.ShadeAround(limb, B, x, 6, 860);
    }
    const Rgb glove = rng.Chance(50) ? grey : accent;
    Gloves(c, B, 10, glove);
    Boots(c, B, 9, rng.Chance(50) ? Scale(suit, 900) : grey, false);
    c.Rect(Part::RightArm, B, Face::Right, 1, 0, 2, 2, Flat(accent));
    c.Put(Part::RightArm, B, Face::Right, 1, 0, Flat(kWhite));

    // Life support pack.
    const Layer back = BackLayer(c);
    c.Rect(Body, back, Face::Back, 1, 1, 6, 9, Metal(Scale(suit, 880)));
    for (int y = 3; y < 9; y += 2)
        c.Rect(Body, back, Face::Back, 2, y, 4, 1, Flat(Scale(grey, 700)));
    c.Put(Body, back, Face::Back, 5, 2, Flat(accent));

    if (rng.Chance(85)) {
        // The helmet closes the whole head first, folds included, and the visor then takes over
        // rows at the front. The neck ring belongs to this branch, so it appears only with a
        // helmet.
        c.Fill(Head, O, fabric);
        for (int x = 0; x < 32; ++x) {
            c.ShadeAround(Head, O, x, 1, 900);
            c.ShadeAround(Head, O, x, 6, 900);
        }
        const Rgb tint =
            rng.Pick<Rgb>({{200, 150, 40}, {30, 40, 80}, {60, 170, 200}, {40, 40, 44}});
        Visor(c, 2, 6, tint, rng.Range(130, 200));
        c.Band(Body, O, 0, 1, Metal(grey));
    }
}

void Streetwear(Canvas& c, Prng& rng) {
    Look look = RandomLook(rng);
    if (look.beard == BeardStyle::Full) look.beard = BeardStyle::Stubble;
    // The hue is passed as both ends of the range, so a coloured hoodie keeps exactly this hue and
    // varies only in strength and brightness.
    const int hue = rng.Pick({0, 15, 40, 100, 140, 180, 200, 225, 270, 310, 340});
    const Rgb hoodie = rng.Chance(70)
                           ? Roll({hue, hue, 90, 220, 100, 220}, rng)
                           : rng.Pick<Rgb>({{34, 34, 38}, {128, 130, 136}, {226, 226, 230}});
    const Rgb contrast = rng.Chance(50) ? kWhite : BoldColour(rng);
    BareBody(c, look);
    PaintHead(c, look, rng);

    const Paint cloth = Cloth(hoodie);
    c.Fill(Body, B, cloth);
    Sleeves(c, B, 0, 11, cloth);
    for (Part arm : kArms) c.Band(arm, B, 10, 11, Cloth(Scale(hoodie, 820)));
    c.Band(Body, B, 11, 12, Cloth(Scale(hoodie, 820)));
    // The hood lies folded on the back.
    c.Rect(Body, B, Face::Back, 1, 0, 6, 3, Cloth(Scale(hoodie, 880)));
    c.Rect(Body, B, Face::Back, 2, 3, 4, 1, Cloth(Scale(hoodie, 700)));
    // A closed hoodie gets a front pocket with darker corners and perhaps a print; an open one
    // shows a shirt down the middle, with a zip on column 3 from row 4.
    if (rng.Chance(65)) {
        c.Rect(Body, B, Face::Front, 1, 7, 6, 4, Cloth(Scale(hoodie, 930)));
        c.Rect(Body, B, Face::Front, 1, 7, 6, 1, Cloth(Scale(hoodie, 780)));
        c.Put(Body, B, Face::Front, 1, 8, Cloth(Scale(hoodie, 700)));
        c.Put(Body, B, Face::Front, 6, 8, Cloth(Scale(hoodie, 700)));
        if (rng.Chance(70)) Emblem(c, Body, B, Face::Front, 2, 3, 4, 3, Cloth(contrast), rng);
    } else {
        c.Rect(Body, B, Face::Front, 3, 0, 2, 12, Cloth(rng.Chance(50) ? kWhite : Drab(rng)));
        c.Rect(Body, B, Face::Front, 3, 4, 1, 8, Metal({150, 150, 156}));
    }
    // The cords are drawn after both variants because both have them. They hang on columns 2 and
    // 5, just outside the open strip, and their metal tips on row 3 cover the edge of a print.
    for (int x : {2, 5}) {
        c.Rect(Body, B, Face::Front, x, 0, 1, 3, Flat(contrast));
        c.Put(Body, B, Face::Front, x, 3, Metal({170, 170, 176}));
    }

    // The second chance is drawn only when the first fails, so it divides what is left and not the
    // whole.
    const Rgb denim = rng.Chance(60)   ? Roll({205, 225, 80, 160, 70, 150}, rng)
                      : rng.Chance(50) ? Rgb{40, 40, 44}
                                       : Roll({30, 45, 40, 90, 120, 170}, rng);
    for (Part leg : kLegs) {
        c.Band(leg, B, 0, 12, Cloth(denim));
        for (int y = 0; y < 12; ++y)
            c.ShadeAround(leg, B, c.SideColumn(leg, OuterSide(leg), 2), y, 820);
        c.Rect(leg, B, Face::Front, 1, 5, 2, 2, Cloth(Scale(denim, 1120)));
    }
    // The tear is the lower row of the worn patch on rows 5 and 6 of the knee, so it must follow
    // the loop that paints the patch.
    if (rng.Chance(20)) c.Rect(Part::RightLeg, B, Face::Front, 1, 6, 2, 1, look.skinPaint());
    const Rgb shoe = rng.Chance(50) ? kWhite : BoldColour(rng);
    for (Part leg : kLegs) {
        c.Band(leg, B, 10, 12, Leather(shoe));
        c.Band(leg, B, 11, 12, Flat(rng.Chance(70) ? Rgb{240, 240, 240} : Rgb{40, 40, 40}));
        c.Rect(leg, B, Face::Front, 1, 10, 2, 1, Flat(Mix(shoe, kWhite, 180)));
        c.Around(leg, B, c.SideColumn(leg, OuterSide(leg), 1), 10, Flat(contrast));
        c.Around(leg, B, c.SideColumn(leg, OuterSide(leg), 2), 10, Flat(contrast));
    }

    if (rng.Chance(40)) {
        const Rgb jacket = rng.Chance(50) ? BoldColour(rng) : Drab(rng);
        OpenCoat(c, Cloth(jacket), 4, 11, 0);
        Sleeves(c, O, 10, 11, Cloth(Scale(jacket, 800)));
        c.Band(Body, O, 11, 12, Cloth(Scale(jacket, 800)));
        if (rng.Chance(50)) Emblem(c, Body, O, Face::Back, 2, 2, 4, 4, Cloth(contrast), rng);
    }
    // A draw of 0 to 29 gives headphones, 30 to 54 a knitted hat, 55 to 74 a cap, 75 to 84 the
    // hood pulled up, and the rest nothing.
    const int head = rng.Below(100);
    if (head < 30) {
        // Headphones: a band over the crown and a cup on each ear.
        const Rgb shell = rng.Chance(50) ? Rgb{36, 36, 40} : BoldColour(rng);
        c.Rect(Head, O, Face::Top, 0, 3, 8, 2, Metal(shell));
        // The band crosses the top on rows 3 and 4, so it comes down the sides on the same two
        // columns as far as row 2. The cup below is four columns wide, 2 to 5, and therefore sits
        // centred under it.
        for (Face side : {Face::Right, Face::Left}) {
            for (int y = 0; y < 3; ++y)
                for (int f = 3; f < 5; ++f)
                    c.Around(Head, O, c.SideColumn(Head, side, f), y, Metal(shell));
            for (int y = 3; y < 7; ++y)
                for (int f = 2; f < 6; ++f)
                    c.Around(Head, O, c.SideColumn(Head, side, f), y, Metal(shell));
            c.Around(Head, O, c.SideColumn(Head, side, 3), 4, Flat(contrast));
            c.Around(Head, O, c.SideColumn(Head, side, 4), 5, Flat(contrast));
        }
    } else if (head < 55) {
        const Rgb knit = rng.Chance(50) ? BoldColour(rng) : hoodie;
        Cap(c, 3, Mail(knit), Scale(knit, 820));
        c.Rect(Head, O, Face::Top, 3, 3, 2, 2, Cloth(contrast));
    } else if (head < 75) {
        const Rgb cap = BoldColour(rng);
        Cap(c, 2, Cloth(cap), cap);
        // The peak points forwards or, when the cap is turned, backwards; the badge stays at the
        // front either way.
        c.Rect(Head, O, rng.Chance(60) ? Face::Front : Face::Back, 0, 2, 8, 1,
               Cloth(Scale(cap, 700)));
        c.Put(Head, O, Face::Front, 3, 0, Cloth(contrast));
        c.Put(Head, O, Face::Front, 4, 0, Cloth(contrast));
    } else if (head < 85) {
        Hood(c, cloth, false, false);
    }
    if (rng.Chance(25)) {
        // Sunglasses: opaque frame, smoked lenses.
        const Rgb frame = rng.Chance(60) ? Rgb{24, 24, 26} : GoldColour(rng);
        const Rgb lens =
            rng.Pick<Rgb>({{20, 20, 30}, {120, 40, 140}, {40, 120, 160}, {180, 120, 30}});
        c.Rect(Head, O, Face::Front, 0, 4, 8, 1, Metal(frame));
        // The lenses replace four texels of the frame bar, whose remaining columns 0, 3, 4 and 7
        // form the bridge and the temples. Being slightly transparent, they let the eyes beneath
        // show faintly.
        c.Rect(Head, O, Face::Front, 1, 4, 2, 1, Flat(lens, rng.Range(190, 235)));
        c.Rect(Head, O, Face::Front, 5, 4, 2, 1, Flat(lens, rng.Range(190, 235)));
        c.Rect(Head, O, Face::Front, 1, 3, 2, 1, Metal(frame));
        c.Rect(Head, O, Face::Front, 5, 3, 2, 1, Metal(frame));
    }
}

// Cracks of light wandering down a part.
void Veins(Canvas& c, Part part, Layer layer, int count, const Paint& core, const Paint& edge,
           Prng& rng) {
    const Size s = c.PartSize(part);
    for (int i = 0; i < count; ++i) {
        int x = rng.Below(2 * (s.w + s.d));
        // A vein starts in the upper half and moves down one row a step, shifting sideways by at
        // most one column. The walk also ends at the bottom: on a part 12 rows high, a start on
        // row 5 with length 12 paints only rows 5 to 11. The column is not kept in range, so it
        // may drift below 0 or past the last and leans on how Around treats that.
        int y = rng.Below(s.h / 2);
        const int length = rng.Range(3, s.h);
        for (int step = 0; step < length && y < s.h; ++step) {
            c.Around(part, layer, x, y, core);
            if (rng.Chance(40)) c.Around(part, layer, x + 1, y, edge);
            x += rng.Range(-1, 1);
            y += 1;
        }
    }
}

void Elemental(Canvas& c, Prng& rng) {
    struct Element {
        Rgb core, edge, rock;
    };
    // Core, edge and rock are picked together as one set, so the veins, eyes, mouth and crown
    // agree with the stone. A new element needs its three colours in this order.
    const Element e = rng.Pick<Element>({
        {{255, 190, 60}, {220, 70, 20}, {52, 42, 40}},       // fire
        {{190, 240, 255}, {70, 150, 230}, {150, 176, 200}},  // ice
        {{220, 130, 255}, {120, 40, 200}, {34, 28, 46}},     // void
        {{170, 255, 110}, {60, 160, 50}, {84, 62, 44}},      // growth
        {{255, 250, 160}, {90, 150, 255}, {56, 60, 78}},     // storm
    });
    const Rgb rock = Jitter(e.rock, 10, rng);
    const Paint core = Flat(e.core);
    const Paint edge = Flat(e.edge);
    for (Part part : kAllParts) c.Fill(part, B, Rot(rock));
    // The head always gets two veins and uses no draw for the number, while the other parts take 2
    // to 4.
    for (Part part : kAllParts)
        Veins(c, part, B, part == Head ? 2 : rng.Range(2, 4), core, edge, rng);

    // This is a default look with only skin, eyes and eye style set, not a random one. PaintHead
    // is not called, so the rock stays bare of hair and beard. The eyes and the mouth follow the
    // veins so that no crack runs across them.
    Look look;
    look.skin = rock;
    look.eyes = e.core;
    look.eyeStyle = rng.Chance(60) ? EyeStyle::Glow : EyeStyle::Sockets;
    PaintEyes(c, look);
    c.Rect(Head, B, Face::Front, 2, 6, 4, 1, edge);
    c.Rect(Head, B, Face::Front, 3, 6, 2, 1, core);
    // Heavier rock over shoulders and fists.
    for (Part arm : kArms) {
        Segments(c, arm, B, 0, 3, 3, Scale(rock, 1150));
        Segments(c, arm, B, 9, 12, 3, Scale(rock, 850));
    }

    // A flickering crown of flame, ice or sparks, and light leaking from
    // the cracks onto the second layer.
    if (c.Has(Head, O)) {
        // Each column round the head gets a flame of its own, one to three rows high, with the
        // core colour on row 0 and the edge colour below. The alpha is drawn for each texel, which
        // makes the crown flicker.
        for (int x = 0; x < 32; ++x) {
            const int height = rng.Range(1, 3);
            for (int y = 0; y < height; ++y)
                c.Around(Head, O, x, y, Flat(y == 0 ? e.core : e.edge, rng.Range(110, 230)));
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rng.Chance(70))
                    c.Put(Head, O, Face::Top, x, y, Flat(e.core, rng.Range(90, 220)));
    }
    // The head is left out because it has the crown instead.
    for (Part part : {Body, Part::RightArm, Part::LeftArm, Part::RightLeg, Part::LeftLeg})
        if (rng.Chance(60)) {
            // The number is drawn in its own statement because the call below contains another
            // draw for the alpha.
            const int count = rng.Range(1, 3);
            Veins(c, part, O, count, Flat(e.core, rng.Range(70, 140)), Flat(e.edge, 60), rng);
        }
}

}  // namespace

// ---- Dispatch ----

void PaintArchetype(Canvas& c, Archetype kind, Prng& rng) {
    // There is no default branch: a kind without a case paints nothing and raises no error, so a
    // new recipe has to be added here to be reached. The recipes have internal linkage, which
    // makes this function the way in for other code.
    switch (kind) {
        case Archetype::Knight: Knight(c, rng); break;
        case Archetype::Archer: Archer(c, rng); break;
        case Archetype::Ninja: Ninja(c, rng); break;
        case Archetype::Robot: Robot(c, rng); break;
        case Archetype::Mage: Mage(c, rng); break;
        case Archetype::Undead: Undead(c, rng); break;
        case Archetype::Pirate: Pirate(c, rng); break;
        case Archetype::Soldier: Soldier(c, rng); break;
        case Archetype::Viking: Viking(c, rng); break;
        case Archetype::Samurai: Samurai(c, rng); break;
        case Archetype::Assassin: Assassin(c, rng); break;
        case Archetype::Astronaut: Astronaut(c, rng); break;
        case Archetype::Streetwear: Streetwear(c, rng); break;
        case Archetype::Elemental: Elemental(c, rng); break;
    }
}

}  // namespace skingen
