// Index of this file:
//   Sides of a part
//   Materials
//   Heads
//   Clothing and armour
//   Second layer

#include "Features.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace skingen {

// ---- Sides of a part ----

Face OuterSide(Part limb) {
    // Any part that is not a left limb gets Face::Right, so the answer only means something for
    // arms and legs.
    return (limb == Part::LeftArm || limb == Part::LeftLeg) ? Face::Left : Face::Right;
}

// ---- Materials ----

Paint Flesh(Rgb c) { return {c, 22, Grain::Fine}; }
Paint Cloth(Rgb c) { return {c, 55, Grain::Fine}; }
Paint Leather(Rgb c) { return {c, 85, Grain::Blotches}; }
Paint Metal(Rgb c) { return {c, 35, Grain::Fine}; }
// At grain 128 the mail pattern passes through unscaled: rings come out near 1090 per mille and
// gaps near 930, before the small fine noise is added.
Paint Mail(Rgb c) { return {c, 128, Grain::Mail}; }
Paint Hair(Rgb c) { return {c, 120, Grain::Streaks}; }
Paint Fur(Rgb c) { return {c, 180, Grain::Streaks}; }
Paint Rot(Rgb c) { return {c, 150, Grain::Blotches}; }
// Zero grain switches the noise off, so the texel takes exactly this colour. Eyes, lips and glass
// need that, as a few texels of noise would blur them.
Paint Flat(Rgb c, int alpha) { return {c, 0, Grain::Fine, alpha}; }

Rgb SkinTone(Prng& rng) {
    const Rgb tone = rng.Pick<Rgb>({{247, 214, 184},
                                    {238, 196, 158},
                                    {226, 176, 136},
                                    {205, 150, 108},
                                    {176, 122, 84},
                                    {142, 94, 62},
                                    {110, 72, 48},
                                    {86, 56, 40}});
    return Jitter(tone, 5, rng);
}

Rgb HairColour(Prng& rng) {
    const Rgb hair = rng.Pick<Rgb>({{38, 28, 24},
                                    {64, 42, 28},
                                    {92, 60, 36},
                                    {120, 80, 46},
                                    {142, 70, 34},
                                    {186, 98, 42},
                                    {214, 176, 104},
                                    {228, 214, 170},
                                    {150, 146, 142},
                                    {222, 222, 216}});
    return Jitter(hair, 6, rng);
}

Rgb EyeColour(Prng& rng) {
    const Rgb eyes = rng.Pick<Rgb>({{58, 104, 196},
                                    {64, 136, 74},
                                    {96, 62, 34},
                                    {112, 124, 138},
                                    {132, 104, 48},
                                    {44, 40, 58},
                                    {60, 150, 170}});
    return Jitter(eyes, 8, rng);
}

// The numbers are low and high bounds for hue, then saturation, then value. Saturation of 8 to 36
// out of 255 keeps steel a barely blue grey.
Rgb SteelColour(Prng& rng) { return Roll({198, 222, 8, 36, 150, 205}, rng); }
Rgb GoldColour(Prng& rng) { return Roll({38, 48, 150, 200, 190, 235}, rng); }
Rgb BoldColour(Prng& rng) {
    // Hues chosen by eye; the ones between them (olive, mustard) look muddy
    // at these saturations.
    const int hue = rng.Pick({0, 12, 40, 120, 150, 178, 205, 225, 270, 300, 330});
    // For hue 0 the range is -6..6. Hsv wraps negative hues, so -6 becomes 354 and stays a red.
    return Roll({hue - 6, hue + 6, 150, 220, 130, 210}, rng);
}

// ---- Heads ----

Look RandomLook(Prng& rng) {
    // The order of the draws is part of the result. Moving, adding or removing one changes the
    // numbers that the later fields get, and with them the skins already in the catalogue.
    Look look;
    look.skin = SkinTone(rng);
    look.hair = HairColour(rng);
    look.eyes = EyeColour(rng);
    const int hair = rng.Below(100);
    // The limits are cumulative, so each share is the gap to the one before: 36 Short, 22 Fringe,
    // 18 Long, 10 Bald, 8 Mohawk and 6 Topknot. A roll of 58 is the first that gives Long.
    look.hairStyle = hair < 36   ? HairStyle::Short
                     : hair < 58 ? HairStyle::Fringe
                     : hair < 76 ? HairStyle::Long
                     : hair < 86 ? HairStyle::Bald
                     : hair < 94 ? HairStyle::Mohawk
                                 : HairStyle::Topknot;
    const int eyes = rng.Below(100);
    // Only three eye styles are rolled here. Glow and Sockets have to be set by the caller, as do
    // the Teeth mouth and the eyepatch.
    look.eyeStyle = eyes < 62 ? EyeStyle::Classic : eyes < 82 ? EyeStyle::Dots : EyeStyle::Stern;
    const int mouth = rng.Below(100);
    look.mouth = mouth < 48   ? MouthStyle::Line
                 : mouth < 64 ? MouthStyle::Wide
                 : mouth < 78 ? MouthStyle::Frown
                 : mouth < 90 ? MouthStyle::Open
                              : MouthStyle::None;
    const int beard = rng.Below(100);
    look.beard = beard < 56   ? BeardStyle::None
                 : beard < 70 ? BeardStyle::Stubble
                 : beard < 80 ? BeardStyle::Moustache
                 : beard < 90 ? BeardStyle::Goatee
                              : BeardStyle::Full;
    look.brows = rng.Chance(50);
    look.scar = rng.Chance(12);
    return look;
}

namespace {

constexpr Part H = Part::Head;
// Counted from the top of the front face. Brows, scar, eyepatch and war paint are placed relative
// to it, but the helmets and the hood use plain row numbers for their openings, so a change here
// has to be carried over to them by hand.
constexpr int kEyeRow = 4;

// Hair on one side of the head, from the front edge back.
void HairSide(Canvas& c, Face side, const Paint& hair, const int (&rowsDown)[8]) {
    // rowsDown[0] belongs to the column at the front edge and rowsDown[7] to the one next to the
    // back of the head. Zero leaves a column bare. SideColumn mirrors the order, so one table
    // serves both sides.
    for (int fromFront = 0; fromFront < 8; ++fromFront)
        for (int y = 0; y < rowsDown[fromFront]; ++y)
            c.Around(H, B, c.SideColumn(H, side, fromFront), y, hair);
}

void HairBothSides(Canvas& c, const Paint& hair, const int (&rowsDown)[8]) {
    HairSide(c, Face::Right, hair, rowsDown);
    HairSide(c, Face::Left, hair, rowsDown);
}

}  // namespace

// Bald and Mohawk shade the scalp that is already there, so the skin has to be painted first.
// Styles take different numbers of draws, which means that the style also affects every random
// choice made after it.
void PaintHair(Canvas& c, const Look& look, Prng& rng) {
    const Paint hair = Hair(look.hair);
    switch (look.hairStyle) {
        case HairStyle::Short:
        case HairStyle::Fringe: {
            c.Rect(H, B, Face::Top, 0, 0, 8, 8, hair);
            c.Rect(H, B, Face::Front, 0, 0, 8, 1, hair);
            // This is the shortest length of a front column, and the loop below may add one row.
            // Short therefore ends after row 0 or 1, and Fringe after row 1 or 2, which stays
            // clear of the eyes in row 4.
            const int fringe = look.hairStyle == HairStyle::Fringe ? 2 : 1;
            for (int x = 0; x < 8; ++x) {
                int rows = fringe;
                // The edge columns are always the longer ones, so the hairline meets the sides.
                // The test stops before Chance for them and takes no draw.
                if (x == 0 || x == 7 || rng.Chance(62)) ++rows;
                c.Rect(H, B, Face::Front, x, 0, 1, rows, hair);
            }
            // Four rows at the front edge make a sideburn. The next columns stop after two rows
            // and leave the ear shading of PaintHead uncovered, and the rear ones reach down to
            // the nape.
            const int sides[8] = {4, 2, 2, 2, 2, 6, 6, 7};
            HairBothSides(c, hair, sides);
            c.Rect(H, B, Face::Back, 0, 0, 8, 6, hair);
            // Row 6 is filled in about half of the columns, so the nape does not end in a straight
            // line.
            for (int x = 0; x < 8; ++x)
                if (rng.Chance(50)) c.Put(H, B, Face::Back, x, 6, hair);
            break;
        }
        case HairStyle::Long: {
            c.Rect(H, B, Face::Top, 0, 0, 8, 8, hair);
            c.Rect(H, B, Face::Front, 0, 0, 8, 2, hair);
            for (int x = 1; x < 7; ++x)
                if (rng.Chance(45)) c.Put(H, B, Face::Front, x, 2, hair);
            // The outermost front columns hang down to the chin and frame the face. The eyes use
            // columns 1, 2, 5 and 6 and stay free.
            c.Rect(H, B, Face::Front, 0, 2, 1, 6, hair);
            c.Rect(H, B, Face::Front, 7, 2, 1, 6, hair);
            // All eight rows are covered in every column, which also hides the ears that PaintHead
            // has shaded.
            const int sides[8] = {8, 8, 8, 8, 8, 8, 8, 8};
            HairBothSides(c, hair, sides);
            c.Rect(H, B, Face::Back, 0, 0, 8, 8, hair);
            c.Rect(H, B, Face::Bottom, 0, 0, 8, 3, hair);
            break;
        }
        case HairStyle::Bald: {
            // A shaved crown keeps a shadow of stubble.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (rng.Chance(30)) c.Shade(H, B, Face::Top, x, y, 930);
            // Half of the bald heads keep hair round the back. The zeros leave the five columns
            // nearest the face bare on each side.
            if (rng.Chance(50)) {
                const int sides[8] = {0, 0, 0, 0, 0, 5, 5, 5};
                HairBothSides(c, hair, sides);
                c.Rect(H, B, Face::Back, 0, 2, 8, 3, hair);
            }
            break;
        }
        case HairStyle::Mohawk: {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // The crest takes the two middle columns of the eight. The rest of the crown
                    // is only darkened, so it reads as shaved skin in the tone chosen for the
                    // head.
                    if (x == 3 || x == 4)
                        c.Put(H, B, Face::Top, x, y, hair);
                    else
                        c.Shade(H, B, Face::Top, x, y, 900);
                }
            }
            c.Rect(H, B, Face::Front, 3, 0, 2, 1, hair);
            c.Rect(H, B, Face::Back, 3, 0, 2, 6, hair);
            for (int fromFront = 0; fromFront < 8; ++fromFront)
                for (int y = 0; y < 3; ++y) {
                    c.ShadeAround(H, B, c.SideColumn(H, Face::Right, fromFront), y, 910);
                    c.ShadeAround(H, B, c.SideColumn(H, Face::Left, fromFront), y, 910);
                }
            break;
        }
        case HairStyle::Topknot: {
            c.Rect(H, B, Face::Top, 0, 0, 8, 8, hair);
            c.Rect(H, B, Face::Front, 0, 0, 8, 1, hair);
            // The hair is drawn up, so it ends higher at the back than in the other full styles:
            // after five rows, where Short reaches six or seven.
            const int sides[8] = {3, 2, 2, 3, 3, 4, 5, 5};
            HairBothSides(c, hair, sides);
            c.Rect(H, B, Face::Back, 0, 0, 8, 5, hair);
            // The knot: a darker ring with a lit centre.
            c.Rect(H, B, Face::Top, 3, 2, 2, 3, Hair(Scale(look.hair, 700)));
            c.Put(H, B, Face::Top, 3, 3, Hair(Scale(look.hair, 1250)));
            break;
        }
    }
}

// Everything here is opaque and placed after the hair, so eyes and brows win over any strand that
// reaches them. The two eyes mirror each other, with columns 1 and 2 against 6 and 5, and the iris
// sits on the inner column.
void PaintEyes(Canvas& c, const Look& look) {
    const Paint white = Flat({236, 236, 240});
    const Paint iris = Flat(look.eyes);
    const Paint brow = Hair(Scale(look.hair, 820));
    const int y = kEyeRow;
    switch (look.eyeStyle) {
        case EyeStyle::Classic:
        case EyeStyle::Stern:
            c.Put(H, B, Face::Front, 1, y, white);
            c.Put(H, B, Face::Front, 2, y, iris);
            c.Put(H, B, Face::Front, 5, y, iris);
            c.Put(H, B, Face::Front, 6, y, white);
            break;
        case EyeStyle::Dots:
            c.Put(H, B, Face::Front, 2, y, Flat(Scale(look.eyes, 650)));
            c.Put(H, B, Face::Front, 5, y, Flat(Scale(look.eyes, 650)));
            // A dot is a single texel per eye. The texel beside it keeps its skin colour and is
            // only darkened a little.
            c.Shade(H, B, Face::Front, 1, y, 940);
            c.Shade(H, B, Face::Front, 6, y, 940);
            break;
        case EyeStyle::Glow:
            c.Rect(H, B, Face::Front, 1, y, 2, 1, iris);
            c.Rect(H, B, Face::Front, 5, y, 2, 1, iris);
            // The inner texel is painted again, a little under half way to white. A channel of 60
            // becomes 60 + 195 * 120 / 256 = 151, which makes the centre look brighter than the
            // rim.
            c.Put(H, B, Face::Front, 2, y, Flat(Mix(look.eyes, {255, 255, 255}, 120)));
            c.Put(H, B, Face::Front, 5, y, Flat(Mix(look.eyes, {255, 255, 255}, 120)));
            break;
        case EyeStyle::Sockets: {
            const Paint hollow = Flat({28, 22, 26});
            // Each hollow is two by two texels and covers the row above the eyes as well. The iris
            // has to follow, or the hollow would cover it.
            c.Rect(H, B, Face::Front, 1, y - 1, 2, 2, hollow);
            c.Rect(H, B, Face::Front, 5, y - 1, 2, 2, hollow);
            c.Put(H, B, Face::Front, 2, y, iris);
            c.Put(H, B, Face::Front, 5, y, iris);
            break;
        }
    }
    if (look.eyeStyle == EyeStyle::Stern) {
        // Brows pulled down towards the nose.
        c.Put(H, B, Face::Front, 1, y - 2, brow);
        c.Put(H, B, Face::Front, 2, y - 1, brow);
        c.Put(H, B, Face::Front, 5, y - 1, brow);
        c.Put(H, B, Face::Front, 6, y - 2, brow);
    } else if (look.brows && look.eyeStyle != EyeStyle::Sockets) {
        // Level brows lie in row 3. Sockets get none, because that row is the upper half of their
        // hollows.
        c.Rect(H, B, Face::Front, 1, y - 1, 2, 1, brow);
        c.Rect(H, B, Face::Front, 5, y - 1, 2, 1, brow);
    }
}

void PaintFaceDetails(Canvas& c, const Look& look, Prng& rng) {
    const Paint hair = Hair(look.hair);
    // The lips follow the skin tone, so they suit dark and pale faces alike. For skin {226, 176,
    // 136} the darker tone is {163, 127, 98}, and the blend towards red gives {159, 107, 87}.
    const Paint lip = Flat(Mix(Scale(look.skin, 720), {150, 62, 60}, 80));
    const Paint dark = Flat({58, 24, 28});
    // The nose is only a shadow on the two middle texels below eye level. As a multiplication it
    // works for any skin colour, but it needs the skin to be there already.
    c.Shade(H, B, Face::Front, 3, 5, 900);
    c.Shade(H, B, Face::Front, 4, 5, 900);

    int mouthRow = 6;
    switch (look.beard) {
        case BeardStyle::None: break;
        case BeardStyle::Stubble: {
            // Rows 6 and 7 are eligible across the whole width, row 5 only in the two outer
            // columns on each side, so the growth follows the jaw. The colour is about a third of
            // the way from skin to hair.
            const Paint shadow = Flesh(Mix(look.skin, look.hair, 90));
            for (int y = 5; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if ((y > 5 || x < 2 || x > 5) && rng.Chance(55))
                        c.Put(H, B, Face::Front, x, y, shadow);
            break;
        }
        case BeardStyle::Moustache:
            c.Rect(H, B, Face::Front, 2, 6, 4, 1, hair);
            c.Put(H, B, Face::Front, 1, 7, hair);
            c.Put(H, B, Face::Front, 6, 7, hair);
            // The moustache fills the middle of row 6, so the mouth moves down to row 7 instead of
            // covering it.
            mouthRow = 7;
            break;
        case BeardStyle::Goatee:
            c.Rect(H, B, Face::Front, 2, 7, 4, 1, hair);
            c.Put(H, B, Face::Front, 2, 6, hair);
            c.Put(H, B, Face::Front, 5, 6, hair);
            break;
        case BeardStyle::Full:
            c.Rect(H, B, Face::Front, 0, 6, 8, 2, hair);
            c.Rect(H, B, Face::Front, 0, 4, 1, 2, hair);
            c.Rect(H, B, Face::Front, 7, 4, 1, 2, hair);
            c.Put(H, B, Face::Front, 1, 5, hair);
            c.Put(H, B, Face::Front, 6, 5, hair);
            // The beard goes on over the three front columns of each side, so it does not stop at
            // the corner of the face.
            for (int fromFront = 0; fromFront < 3; ++fromFront)
                for (int y = 5; y < 8; ++y) {
                    c.Around(H, B, c.SideColumn(H, Face::Right, fromFront), y, hair);
                    c.Around(H, B, c.SideColumn(H, Face::Left, fromFront), y, hair);
                }
            c.Rect(H, B, Face::Bottom, 0, 0, 8, 8, hair);
            break;
    }

    // The mouth comes after the beard, so the lips stay visible in a full beard. With a goatee, a
    // wide mouth covers the two hairs beside it in row 6.
    switch (look.mouth) {
        case MouthStyle::None: break;
        case MouthStyle::Line: c.Rect(H, B, Face::Front, 3, mouthRow, 2, 1, lip); break;
        case MouthStyle::Wide: c.Rect(H, B, Face::Front, 2, mouthRow, 4, 1, lip); break;
        case MouthStyle::Frown:
            c.Rect(H, B, Face::Front, 3, mouthRow, 2, 1, lip);
            // The drooping corners need a row below the mouth. Under a moustache the mouth is in
            // the last row, so Frown looks the same as Line there.
            if (mouthRow < 7) {
                c.Put(H, B, Face::Front, 2, mouthRow + 1, lip);
                c.Put(H, B, Face::Front, 5, mouthRow + 1, lip);
            }
            break;
        case MouthStyle::Open:
            c.Rect(H, B, Face::Front, 2, mouthRow, 4, 1, lip);
            // The dark gap replaces the two middle texels of the lip and leaves one texel of lip
            // at each end.
            c.Rect(H, B, Face::Front, 3, mouthRow, 2, 1, dark);
            break;
        case MouthStyle::Teeth: {
            const Paint tooth = Flat({226, 216, 176});
            // Teeth stand in columns 2, 4 and 5, which leaves an uneven gap at 3 and a dark texel
            // at each end.
            c.Rect(H, B, Face::Front, 1, mouthRow, 6, 1, dark);
            c.Put(H, B, Face::Front, 2, mouthRow, tooth);
            c.Put(H, B, Face::Front, 4, mouthRow, tooth);
            c.Put(H, B, Face::Front, 5, mouthRow, tooth);
            break;
        }
    }

    if (look.scar) {
        const Paint scar = Flat(Mix(look.skin, {214, 120, 124}, 150));
        // This draw is only taken when there is a scar. The scar passes over the eye in column 1
        // or 6, skips the eye row so the eye stays whole, and bends one column inwards at its
        // lower end.
        const int x = rng.Chance(50) ? 1 : 6;
        c.Put(H, B, Face::Front, x, kEyeRow - 2, scar);
        c.Put(H, B, Face::Front, x, kEyeRow - 1, scar);
        c.Put(H, B, Face::Front, x, kEyeRow + 1, scar);
        c.Put(H, B, Face::Front, x + (x == 1 ? 1 : -1), kEyeRow + 2, scar);
    }

    if (look.eyepatch) {
        const Paint patch = Leather({34, 28, 26});
        // The patch covers the eye in columns 5 and 6 with a row above and below, so it must come
        // after PaintEyes. It also hides any brow there.
        c.Rect(H, B, Face::Front, 5, kEyeRow - 1, 2, 3, patch);
        // The strap climbs over the other eye and runs round the head.
        c.Rect(H, B, Face::Front, 0, kEyeRow - 2, 5, 1, patch);
        c.Put(H, B, Face::Front, 7, kEyeRow - 1, patch);
        // On the head's strip, columns 0 to 7 are the right side, 8 to 15 the front, 16 to 23 the
        // left side and 24 to 31 the back. The strap runs at row 3 on the left and back, and one
        // row higher on the right to meet the part over the open eye.
        for (int x = 16; x < 32; ++x) c.Around(H, B, x, kEyeRow - 1, patch);
        for (int x = 0; x < 8; ++x) c.Around(H, B, x, kEyeRow - 2, patch);
    }
}

void PaintHead(Canvas& c, const Look& look, Prng& rng) {
    // Fill covers the whole head, so anything painted on it earlier is lost. War paint and the
    // hood's shadow have to come after this method. The steps below also depend on their order:
    // ears first so hair can cover them, then hair, eyes and details.
    c.Fill(H, B, look.skinPaint());
    for (Face side : {Face::Right, Face::Left}) {
        for (int y = 3; y < 6; ++y) {
            c.ShadeAround(H, B, c.SideColumn(H, side, 3), y, 860);
            c.ShadeAround(H, B, c.SideColumn(H, side, 4), y, 900);
        }
        // This multiplies a texel that the loop has already darkened: 860 and 780 together leave
        // about 671 per mille, which gives the ear a deeper middle.
        c.ShadeAround(H, B, c.SideColumn(H, side, 3), 4, 780);
    }
    PaintHair(c, look, rng);
    PaintEyes(c, look);
    PaintFaceDetails(c, look, rng);
}

void ChestBeard(Canvas& c, Rgb hair, int rows, Prng& rng) {
    // The beard hangs over the clothes where the body has an outer layer. Without one it goes on
    // the base layer, so it has to be painted after the clothing there.
    const Layer layer = c.Has(Part::Body, Layer::Outer) ? Layer::Outer : Layer::Base;
    const Paint paint = Hair(hair);
    for (int y = 0; y < rows; ++y) {
        // Narrowing towards a ragged tip.
        const int inset = 1 + (y * 2) / std::max(rows - 1, 1);
        for (int x = inset; x < 8 - inset; ++x)
            if (y < rows - 1 || rng.Chance(70)) c.Put(Part::Body, layer, Face::Front, x, y, paint);
    }
    // Rows 2 and 3 of the top face are the half next to the front, so seen from above the beard
    // joins the chin.
    c.Rect(Part::Body, layer, Face::Top, 1, 2, 6, 2, paint);
}

// Works on a finished face: PaintHead would wipe it if it ran afterwards.
void WarPaint(Canvas& c, Rgb colour, Prng& rng) {
    const Paint paint = Flat(colour);
    if (rng.Chance(50)) {
        // A mask band across the eyes, leaving the eyes themselves.
        for (int x : {0, 3, 4, 7}) c.Put(H, B, Face::Front, x, kEyeRow, paint);
        c.Rect(H, B, Face::Front, 0, kEyeRow + 1, 3, 1, paint);
        c.Rect(H, B, Face::Front, 5, kEyeRow + 1, 3, 1, paint);
    } else {
        // Two texels run down from the outer column of each eye, with one more beside them under
        // the inner column.
        for (int x : {1, 6}) c.Rect(H, B, Face::Front, x, kEyeRow + 1, 1, 2, paint);
        for (int x : {2, 5}) c.Put(H, B, Face::Front, x, kEyeRow + 1, paint);
    }
}

// ---- Clothing and armour ----

void BareBody(Canvas& c, const Look& look) {
    // The head is filled too, so this has to run before PaintHead and before any clothing on the
    // base layer.
    for (Part part : kAllParts) c.Fill(part, Layer::Base, look.skinPaint());
}

void Sleeves(Canvas& c, Layer layer, int from, int to, const Paint& paint) {
    for (Part arm : kArms) c.Band(arm, layer, from, to, paint);
}

void Trousers(Canvas& c, Layer layer, int from, int to, const Paint& paint) {
    for (Part leg : kLegs) c.Band(leg, layer, from, to, paint);
}

void RaggedBand(Canvas& c, Part part, Layer layer, int from, int to, int jag, const Paint& paint,
                Prng& rng) {
    const Size s = c.PartSize(part);
    for (int x = 0; x < 2 * (s.w + s.d); ++x) {
        // With from 0, to 5 and jag 2, each column ends somewhere between 3 and 7. The clamp keeps
        // a column from ending above its start or below the part, and it needs from to be no
        // greater than the part's height.
        const int end = std::clamp(to + rng.Range(-jag, jag), from, s.h);
        for (int y = from; y < end; ++y) c.Around(part, layer, x, y, paint);
    }
    // Only the top face is added. Unlike Band, this leaves the bottom face alone even when columns
    // reach the last row.
    if (from == 0) c.Rect(part, layer, Face::Top, 0, 0, s.w, s.d, paint);
}

void Plate(Canvas& c, Part part, Layer layer, int from, int to, Rgb metal) {
    const Size s = c.PartSize(part);
    c.Band(part, layer, from, to, Metal(metal));
    for (int x = 0; x < 2 * (s.w + s.d); ++x) {
        c.ShadeAround(part, layer, x, from, 1180);
        // A plate one row high has the same row as top and bottom. It keeps the highlight and
        // skips the shadow, which would otherwise cancel it out.
        if (to - 1 > from) c.ShadeAround(part, layer, x, to - 1, 780);
    }
    // A glint runs down one column of the front, between the lit top row and the dark bottom row,
    // so neither edge is brightened twice.
    for (int y = from + 1; y < to - 1; ++y) c.Shade(part, layer, Face::Front, 1, y, 1150);
}

void Segments(Canvas& c, Part part, Layer layer, int from, int to, int step, Rgb metal) {
    // The last plate is cut short at to. Rows 0 to 5 in steps of 2 give plates of 2, 2 and 1 rows.
    // The step has to be positive, or the loop would not end.
    for (int top = from; top < to; top += step)
        Plate(c, part, layer, top, std::min(top + step, to), metal);
}

void Lamellar(Canvas& c, Part part, Layer layer, int from, int to, Rgb lacquer, Rgb cord) {
    const Size s = c.PartSize(part);
    c.Band(part, layer, from, to, Metal(lacquer));
    for (int y = from; y < to; ++y) {
        // Rows of scales, lit along the top, and between them the cord that
        // laces one row to the next, knotted at intervals.
        const int row = (y - from) % 3;
        // The pattern repeats every three rows from the top of the armour: a lit row, a plain one
        // and a cord. Knots fall on every third column, which comes out even round the body
        // because its 24 columns divide by three.
        for (int x = 0; x < 2 * (s.w + s.d); ++x) {
            if (row == 0)
                c.ShadeAround(part, layer, x, y, 1140);
            else if (row == 2)
                c.Around(part, layer, x, y, Cloth(x % 3 == 1 ? Scale(cord, 700) : cord));
        }
    }
}

void Camouflage(Canvas& c, Part part, Layer layer, int from, int to, const Rgb (&colours)[4],
                Prng& rng) {
    // One seed is drawn per call, so each part gets its own pattern, while all lookups within the
    // part agree with each other.
    const std::uint64_t seed = rng.Next();
    // Adds patches three texels wide, counted twice, to patches two texels wide, which breaks up
    // the straight edges of either. The offset of 100 keeps the two from reading the same samples.
    // Coarse noise of 40 with fine noise of 10 gives 90 / 3 = 30, which picks colour 2.
    auto pick = [&](int x, int y) {
        const int n =
            (2 * TexelNoise(seed, x / 3, y / 3) + TexelNoise(seed, 100 + x / 2, y / 2)) / 3;
        return n < -30 ? 0 : n < 15 ? 1 : n < 55 ? 2 : 3;
    };
    const Size s = c.PartSize(part);
    for (int y = from; y < to; ++y)
        for (int x = 0; x < 2 * (s.w + s.d); ++x)
            c.Around(part, layer, x, y, Cloth(colours[pick(x, y)]));
    // Adding 40 to the row takes the top's samples from well below those of the sides, so the top
    // does not repeat a piece of them.
    if (from == 0)
        for (int y = 0; y < s.d; ++y)
            for (int x = 0; x < s.w; ++x)
                c.Put(part, layer, Face::Top, x, y, Cloth(colours[pick(x + s.d, y + 40)]));
}

// The strap goes all the way round first and the buckle replaces its two middle front texels. One
// of the two is lit to suggest a shine.
void Belt(Canvas& c, Layer layer, int row, Rgb strap, Rgb buckle) {
    c.Band(Part::Body, layer, row, row + 1, Leather(strap));
    c.Rect(Part::Body, layer, Face::Front, 3, row, 2, 1, Metal(buckle));
    c.Shade(Part::Body, layer, Face::Front, 3, row, 1200);
}

void Sash(Canvas& c, Layer layer, int row, Rgb colour, Prng& rng) {
    const Paint cloth = Cloth(colour);
    c.Band(Part::Body, layer, row, row + 2, cloth);
    // The body's strip has 24 columns. Darkening the lower of the two rows gives the cloth a fold.
    for (int x = 0; x < 24; ++x) c.ShadeAround(Part::Body, layer, x, row + 1, 850);
    // The knot's tails hang at one hip.
    const int x = rng.Chance(50) ? 1 : 6;
    // The tails hang two rows below the sash. Near the bottom of the body they are cut off, since
    // rows beyond the face are ignored.
    c.Rect(Part::Body, layer, Face::Front, x, row + 2, 1, 2, cloth);
    // The knot's texel was already darkened with its row, so it ends at about 850 * 720 / 1000 =
    // 612 per mille.
    c.Shade(Part::Body, layer, Face::Front, x, row + 1, 720);
}

void CrossStrap(Canvas& c, Layer layer, Rgb colour) {
    const Paint strap = Leather(colour);
    for (int y = 0; y < 12; ++y) {
        // Spreads 8 columns over 12 rows: row 0 gives column 0, row 5 gives 3 and row 11 gives 7,
        // so the strap runs from one shoulder to the opposite hip.
        const int x = (y * 7) / 11;
        c.Put(Part::Body, layer, Face::Front, x, y, strap);
        // The back is seen from behind, so its column 7 lies next to the same side as column 0 of
        // the front. Mirroring makes both halves start at the same shoulder.
        c.Put(Part::Body, layer, Face::Back, 7 - x, y, strap);
        // Rows 1, 4, 7 and 10 get a second texel, which closes gaps in the diagonal. The column is
        // at most 6 in those rows, so the extra texel stays on the face.
        if (y % 3 == 1) c.Put(Part::Body, layer, Face::Front, x + 1, y, strap);
    }
    // Joins the front and back halves across the shoulder.
    c.Rect(Part::Body, layer, Face::Top, 0, 0, 1, 4, strap);
}

void Boots(Canvas& c, Layer layer, int fromRow, Rgb colour, bool cuff) {
    for (Part leg : kLegs) {
        // The band reaches the last row of the leg, so Band paints the sole as well.
        c.Band(leg, layer, fromRow, 12, Leather(colour));
        for (int x = 0; x < 16; ++x) {
            // A leg's strip has 16 columns. The lowest row is darkened strongly to look like a
            // sole, and the two lights one row above it suggest a toe cap.
            c.ShadeAround(leg, layer, x, 11, 620);
            if (cuff) c.ShadeAround(leg, layer, x, fromRow, 1250);
        }
        c.Shade(leg, layer, Face::Front, 1, 10, 1180);
        c.Shade(leg, layer, Face::Front, 2, 10, 1120);
    }
}

void Gloves(Canvas& c, Layer layer, int fromRow, Rgb colour) {
    for (Part arm : kArms) {
        c.Band(arm, layer, fromRow, 12, Leather(colour));
        const Size s = c.PartSize(arm);
        // The strip length is taken from the arm because slim arms have 14 columns, not 16.
        // ShadeAround wraps, so a fixed 16 would brighten two columns twice.
        for (int x = 0; x < 2 * (s.w + s.d); ++x) c.ShadeAround(arm, layer, x, fromRow, 1200);
    }
}

// Paints skin over a shirt on the base layer, so it has to follow the shirt. A depth of 3 gives
// four texels in row 0 and two in rows 1 and 2; a depth of 1 or less leaves just the first row.
void VNeck(Canvas& c, Rgb skin, int depth) {
    const Paint flesh = Flesh(skin);
    c.Rect(Part::Body, Layer::Base, Face::Front, 2, 0, 4, 1, flesh);
    for (int y = 1; y < depth; ++y) c.Rect(Part::Body, Layer::Base, Face::Front, 3, y, 2, 1, flesh);
    // The opening goes on over the front half of the top face, so the neckline does not end at the
    // edge.
    c.Rect(Part::Body, Layer::Base, Face::Top, 2, 2, 4, 2, flesh);
}

void Buttons(Canvas& c, Layer layer, int column, int from, int to, Rgb colour) {
    // Every second row gets a button: from 1 to 8 they sit in rows 1, 3, 5 and 7.
    for (int y = from; y < to; y += 2)
        c.Put(Part::Body, layer, Face::Front, column, y, Metal(colour));
}

void Sprinkle(Canvas& c, Part part, Layer layer, int from, int to, int percent, const Paint& paint,
              Prng& rng) {
    const Size s = c.PartSize(part);
    // One draw is taken per side texel, painted or not, so the number of draws depends on the
    // part's size. A slim arm takes 14 per row and a classic one 16, which shifts the random
    // choices that follow.
    for (int y = from; y < to; ++y)
        for (int x = 0; x < 2 * (s.w + s.d); ++x)
            if (rng.Chance(percent)) c.Around(part, layer, x, y, paint);
}

Charge RandomCharge(Prng& rng) {
    // Cross is listed twice, so it holds two of the seven places.
    return rng.Pick({Charge::None, Charge::Cross, Charge::Chevron, Charge::Saltire, Charge::Stripe,
                     Charge::Diamond, Charge::Cross});
}

void Tabard(Canvas& c, Layer layer, Rgb field, Rgb trim, Charge charge, Rgb device) {
    constexpr Part body = Part::Body;
    const Paint cloth = Cloth(field);
    const Paint edge = Cloth(trim);
    // Front and back get the same panel, one texel narrower than the body on each side so that the
    // armour or shirt below shows. The edge shading stops at row 10 and leaves the trim in row 11
    // at full brightness.
    for (Face face : {Face::Front, Face::Back}) {
        c.Rect(body, layer, face, 1, 0, 6, 12, cloth);
        c.Rect(body, layer, face, 1, 11, 6, 1, edge);
        for (int y = 0; y < 11; ++y) {
            c.Shade(body, layer, face, 1, y, 880);
            c.Shade(body, layer, face, 6, y, 880);
        }
    }
    // Covers the full depth of the top face and so links the two panels over the shoulders.
    c.Rect(body, layer, Face::Top, 1, 0, 6, 4, cloth);
    const Paint mark = Cloth(device);
    // The device appears on the front only. It is painted after the edge shading, so its texels in
    // columns 1 and 6 are not darkened.
    auto put = [&](int x, int y) { c.Put(body, layer, Face::Front, x, y, mark); };
    switch (charge) {
        case Charge::None: break;
        case Charge::Cross:
            for (int y = 1; y < 9; ++y) {
                put(3, y);
                put(4, y);
            }
            // The bar sits in row 3 of an upright that spans rows 1 to 8, which gives a cross with
            // a long foot.
            for (int x = 1; x < 7; ++x) put(x, 3);
            break;
        case Charge::Saltire:
            // Two diagonals cross in a six by six square. They start at columns 1 and 6 in row 1
            // and have changed sides by row 6.
            for (int i = 0; i < 6; ++i) {
                put(1 + i, 1 + i);
                put(6 - i, 1 + i);
            }
            break;
        case Charge::Chevron:
            // Each step moves one column outwards and one row down on both sides, from the point
            // in row 3 to the ends in rows 5 and 6. Painting two rows per step makes the arms two
            // texels thick.
            for (int i = 0; i < 3; ++i) {
                put(3 - i, 3 + i);
                put(4 + i, 3 + i);
                put(3 - i, 4 + i);
                put(4 + i, 4 + i);
            }
            break;
        case Charge::Stripe:
            for (int y = 0; y < 11; ++y) {
                put(3, y);
                put(4, y);
            }
            break;
        case Charge::Diamond:
            put(3, 2);
            put(4, 2);
            // The rows are 2, 4, 4 and 2 texels wide, centred between columns 3 and 4.
            for (int x = 2; x < 6; ++x) {
                put(x, 3);
                put(x, 4);
            }
            put(3, 5);
            put(4, 5);
            break;
    }
}

void Emblem(Canvas& c, Part part, Layer layer, Face face, int x, int y, int w, int h,
            const Paint& paint, Prng& rng) {
    // Just the left half is random and the right one mirrors it. The width should be even, since
    // an odd one leaves the middle column empty.
    const int half = w / 2;
    const int cells = half * h;  // one bit per texel of the left half
    // All cells have to fit in one 32-bit mask. Shifting by 32 would be undefined, which is why
    // the limit is 31.
    assert(cells > 0 && cells < 32);
    const std::uint32_t mask = (1u << cells) - 1;
    // Starting from zero makes the loop below run at least once. A 6 by 6 emblem has 18 cells and
    // is redrawn until 9 or more are set, so the number of draws varies.
    std::uint32_t bits = 0;
    // Sparse glyphs read as noise, so insist on a reasonably solid one.
    while (std::popcount(bits) * 2 < cells) bits = static_cast<std::uint32_t>(rng.Next()) & mask;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < half; ++i)
            if (bits >> (j * half + i) & 1u) {
                // Bit j * half + i stands for row j, column i. With a width of 6, column 0 is
                // mirrored to 5, and 2 to 3.
                c.Put(part, layer, face, x + i, y + j, paint);
                c.Put(part, layer, face, x + w - 1 - i, y + j, paint);
            }
}

// ---- Second layer ----

void OpenCoat(Canvas& c, const Paint& cloth, int opening, int sleeveRows, int tailRows) {
        const Size body = c.PartSize(Part::Body);
    // First strip column of the gap. The body's front starts at column 4, so an opening of 4
    // leaves columns 6 to 9 free, which are front columns 2 to 5.
    const int gapFrom = body.d + (body.w - opening) / 2;
    for (int x = 0; x < 2 * (body.w + body.d); ++x)
        if (x < gapFrom || x >= gapFrom + opening)
            for (int y = 0; y < body.h; ++y) c.Around(Part::Body, O, x, y, cloth);
    c.Rect(Part::Body, O, Face::Top, 0, 0, body.w, body.d, cloth);
    // Lapels: the edges of the opening fold back and catch the light.
    for (int y = 0; y < body.h; ++y) {
        // These are the cloth columns on either side of the gap. The top four rows are lit as
        // folded lapels, and the rows below are darkened as plain edges.
        c.ShadeAround(Part::Body, O, gapFrom - 1, y, y < 4 ? 1180 : 900);
        c.ShadeAround(Part::Body, O, gapFrom + opening, y, y < 4 ? 1180 : 900);
    }
    Sleeves(c, O, 0, sleeveRows, cloth);
    // Tails hang only behind and on the outer side of each leg, so the coat stays open in front
    // and between the legs. With tailRows at 0 there are none.
    for (Part leg : kLegs) {
        c.Rect(leg, O, Face::Back, 0, 0, 4, tailRows, cloth);
        c.Rect(leg, O, OuterSide(leg), 0, 0, 4, tailRows, cloth);
    }
}

void Cape(Canvas& c, Rgb colour, Rgb trim, int legRows) {
        const Paint cloth = Cloth(colour);
    c.Rect(Part::Body, O, Face::Back, 0, 0, 8, 12, cloth);
    for (int y = 0; y < 12; ++y) {
        // Folds catch the light unevenly.
        c.Shade(Part::Body, O, Face::Back, 2, y, 880);
        c.Shade(Part::Body, O, Face::Back, 5, y, 1080);
        c.Shade(Part::Body, O, Face::Back, 0, y, 860);
        c.Shade(Part::Body, O, Face::Back, 7, y, 860);
        // At a depth of 4, the column 3 back from the front edge is the last one before the back.
        // Cloth there makes the cape wrap round the body's edge.
        c.Around(Part::Body, O, c.SideColumn(Part::Body, Face::Right, 3), y, cloth);
        c.Around(Part::Body, O, c.SideColumn(Part::Body, Face::Left, 3), y, cloth);
    }
    // Rows 0 and 1 are the rear half of the top face. With the two front corners and the clasps
    // beside them, the cape appears to hang from the shoulders.
    c.Rect(Part::Body, O, Face::Top, 0, 0, 8, 2, cloth);
    c.Rect(Part::Body, O, Face::Front, 0, 0, 1, 1, cloth);
    c.Rect(Part::Body, O, Face::Front, 7, 0, 1, 1, cloth);
    c.Put(Part::Body, O, Face::Front, 1, 0, Metal(trim));
    c.Put(Part::Body, O, Face::Front, 6, 0, Metal(trim));
    // A cape that ends at the waist gets its hem in the last row of the back. A longer one carries
    // on over the legs, and the hem moves to its lowest leg row.
    if (legRows <= 0) {
        c.Rect(Part::Body, O, Face::Back, 0, 11, 8, 1, Cloth(trim));
        return;
    }
    for (Part leg : kLegs) {
        c.Rect(leg, O, Face::Back, 0, 0, 4, legRows, cloth);
        // The hem replaces the last cloth row. legRows must not exceed the leg's height, or this
        // row falls off the face and the hem is lost.
        c.Rect(leg, O, Face::Back, 0, legRows - 1, 4, 1, Cloth(trim));
        for (int y = 0; y < legRows - 1; ++y) c.Shade(leg, O, Face::Back, 1, y, 900);
    }
}

void Hood(Canvas& c, const Paint& cloth, bool peaked, bool mantle) {
        // Leaving here also skips the mantle and the shadow on the face, so a head that cannot
        // wear the hood shows no trace of one.
        if (!c.Has(H, O)) return;
    c.Fill(H, O, cloth);
    // Cuts the face opening out of the filled hood: columns 1 to 6 from row 2 down. The texels put
    // back below round off its upper corners and, for a peaked hood, add a point in the middle.
    for (int y = 2; y < 8; ++y)
        for (int x = 1; x < 7; ++x) c.Erase(H, Face::Front, x, y);
    c.Put(H, O, Face::Front, 1, 2, cloth);
    c.Put(H, O, Face::Front, 6, 2, cloth);
    if (peaked) {
        c.Put(H, O, Face::Front, 3, 2, cloth);
        c.Put(H, O, Face::Front, 4, 2, cloth);
    }
    // The opening's rim, and the shadow the hood casts on the face.
    for (int x = 0; x < 8; ++x) c.Shade(H, O, Face::Front, x, 1, 820);
    for (int y = 2; y < 8; ++y) {
        c.Shade(H, O, Face::Front, 0, y, 840);
        c.Shade(H, O, Face::Front, 7, y, 840);
    }
    // The shadow darkens the painted face itself, so the hood has to come after PaintHead. It is
    // stronger in row 2, right under the rim, and fades in row 3.
    for (int x = 0; x < 8; ++x) {
        c.Shade(H, B, Face::Front, x, 2, 800);
        c.Shade(H, B, Face::Front, x, 3, 900);
    }
    if (mantle) {
        // Shoulders and upper arms get two rows of the same cloth, with the lower row of the body
        // darkened as a hem. The top faces are covered too, since the bands start at row 0.
        c.Band(Part::Body, O, 0, 2, cloth);
        Sleeves(c, O, 0, 2, cloth);
        for (int x = 0; x < 24; ++x) c.ShadeAround(Part::Body, O, x, 1, 860);
    }
}

void Pauldrons(Canvas& c, int rows, Rgb metal, Rgb rim) {
    for (Part arm : kArms) {
        Segments(c, arm, Layer::Outer, 0, rows, 2, metal);
        // The rim replaces the lowest row of the last plate. With 4 rows the plates cover rows 0
        // to 1 and 2 to 3, and row 3 becomes the rim.
        c.Band(arm, Layer::Outer, rows - 1, rows, Metal(rim));
        // A brighter stud marks the outer side of each arm, one column back from the front edge.
        c.Around(arm, Layer::Outer, c.SideColumn(arm, OuterSide(arm), 1), 1,
                 Metal(Scale(metal, 1300)));
    }
}

void Helmet(Canvas& c, HelmStyle style, Rgb metal, Prng& rng) {
        // Leaving here takes no draw. Only the Great style uses the stream at all, to choose
        // between its two patterns of air holes.
        if (!c.Has(H, O)) return;
    const Paint steel = Metal(metal);
    const Paint slot = Flat(Scale(metal, 180));
    switch (style) {
        case HelmStyle::Great: {
            c.Fill(H, O, steel);
            for (int x = 0; x < 32; ++x) c.ShadeAround(H, O, x, 3, 1150);
            // The slits match the eye columns and the eye row of PaintEyes, so the eyes show
            // through them.
            for (int x : {1, 2, 5, 6}) c.Erase(H, Face::Front, x, 4);
            // A lit column beside a darker one makes the front look folded along a ridge down the
            // middle.
            for (int y = 0; y < 8; ++y) c.Shade(H, O, Face::Front, 3, y, 1140);
            for (int y = 5; y < 8; ++y) c.Shade(H, O, Face::Front, 4, y, 860);
            if (rng.Chance(50)) {
                for (int x : {5, 6}) c.Put(H, O, Face::Front, x, 6, slot);
            } else {
                c.Put(H, O, Face::Front, 1, 6, slot);
                c.Put(H, O, Face::Front, 6, 6, slot);
                c.Put(H, O, Face::Front, 2, 7, slot);
                c.Put(H, O, Face::Front, 5, 7, slot);
            }
            break;
        }
        case HelmStyle::Open: {
            c.Band(H, O, 0, 3, steel);
            c.Rect(H, O, Face::Front, 0, 3, 1, 4, steel);
            c.Rect(H, O, Face::Front, 7, 3, 1, 4, steel);
            c.Rect(H, O, Face::Back, 0, 3, 8, 4, steel);
            // Columns 2 to 4 behind the front edge stay open below the band, which leaves the ears
            // free between the cheek piece and the neck guard.
            for (int fromFront = 0; fromFront < 8; ++fromFront)
                for (int y = 3; y < 7; ++y)
                    if (fromFront < 2 || fromFront > 4) {
                        c.Around(H, O, c.SideColumn(H, Face::Right, fromFront), y, steel);
                        c.Around(H, O, c.SideColumn(H, Face::Left, fromFront), y, steel);
                    }
            for (int x = 0; x < 32; ++x) c.ShadeAround(H, O, x, 2, 800);
            break;
        }
        case HelmStyle::Barbute: {
            c.Fill(H, O, steel);
            // The opening is T-shaped: a slot over both eyes in row 4 and a gap two texels wide
            // from there to the chin.
            for (int x = 1; x < 7; ++x) c.Erase(H, Face::Front, x, 4);
            for (int y = 5; y < 8; ++y) {
                c.Erase(H, Face::Front, 3, y);
                c.Erase(H, Face::Front, 4, y);
            }
            for (int x = 0; x < 8; ++x) c.Shade(H, O, Face::Front, x, 3, 1160);
            break;
        }
        case HelmStyle::Nasal: {
            c.Band(H, O, 0, 3, steel);
            // The bar covers columns 3 and 4, the space between the eyes, and ends in row 5 above
            // the mouth.
            c.Rect(H, O, Face::Front, 3, 3, 2, 3, steel);
            c.Shade(H, O, Face::Front, 3, 3, 1150);
            for (int x = 0; x < 32; ++x) c.ShadeAround(H, O, x, 2, 780);
            break;
        }
    }
    // Rivets round the brow.
    for (int x = 1; x < 32; x += 4) c.ShadeAround(H, O, x, 1, 1300);
}

void Headband(Canvas& c, int row, const Paint& paint, bool tails) {
        for (int x = 0; x < 32; ++x) c.Around(H, O, x, row, paint);
    if (tails) {
        // The tails are three and two rows long, so the knot does not look symmetrical. Their
        // upper ends are darkened on the band itself, so the band has to be painted first.
        c.Rect(H, O, Face::Back, 3, row + 1, 1, 3, paint);
        c.Rect(H, O, Face::Back, 4, row + 1, 1, 2, paint);
        c.Shade(H, O, Face::Back, 3, row, 750);
        c.Shade(H, O, Face::Back, 4, row, 750);
    }
}

void Cap(Canvas& c, int rows, const Paint& paint, Rgb band) {
    c.Band(H, Layer::Outer, 0, rows, paint);
    // Copying the paint keeps its grain and alpha, so only the colour of the rim differs. The rim
    // is the last row of the cap, row 2 for a cap of 3 rows.
    Paint rim = paint;
    rim.color = band;
    for (int x = 0; x < 32; ++x) c.Around(H, Layer::Outer, x, rows - 1, rim);
}

void Visor(Canvas& c, int from, int to, Rgb tint, int alpha) {
        for (int y = from; y < to; ++y) {
        c.Rect(H, O, Face::Front, 0, y, 8, 1, Flat(tint, alpha));
        // The glass goes on over the first column of each side in a darker tint, so it appears to
        // bend round the face.
        c.Around(H, O, c.SideColumn(H, Face::Right, 0), y, Flat(Scale(tint, 800), alpha));
        c.Around(H, O, c.SideColumn(H, Face::Left, 0), y, Flat(Scale(tint, 800), alpha));
    }
    const Rgb glint = Mix(tint, {255, 255, 255}, 190);
    // The glint is more opaque than the glass around it. The sum has to be capped because alpha is
    // stored in eight bits: 200 + 70 = 270 would wrap to 14 and make the glint almost invisible.
    c.Put(H, O, Face::Front, 1, from, Flat(glint, std::min(255, alpha + 70)));
    c.Put(H, O, Face::Front, 2, from, Flat(glint, std::min(255, alpha + 40)));
    // The third glint texel needs a visor of at least three rows, so it does not land in the
    // lowest one.
    if (to - from > 2)
        c.Put(H, O, Face::Front, 1, from + 1, Flat(glint, std::min(255, alpha + 40)));
}

void HandGlow(Canvas& c, Rgb colour, int rows) {
    for (Part arm : kArms) {
        const Size s = c.PartSize(arm);
        for (int i = 0; i < rows; ++i) {
            const int y = s.h - rows + i;
            // The glow grows towards the hand. With 3 rows the alphas are 100, 150 and 200, and
            // the lowest row gets 200 for any count. The division is only reached when rows is
            // positive.
            const int alpha = 50 + (i + 1) * 150 / rows;
            for (int x = 0; x < 2 * (s.w + s.d); ++x)
                c.Around(arm, Layer::Outer, x, y, Flat(colour, alpha));
        }
        c.Rect(arm, Layer::Outer, Face::Bottom, 0, 0, s.w, s.d, Flat(colour, 210));
    }
}

}  // namespace skingen
