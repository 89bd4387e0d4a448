#pragma once
// The pieces characters are assembled from: materials, faces and hair,
// clothing, armour and headgear. Each piece paints onto a Canvas in the
// coordinates of the part it belongs to, so the same piece fits every
// character and every skin format.

#include "Canvas.h"
#include "Color.h"
#include "Prng.h"

namespace skingen {

inline constexpr Part kArms[] = {Part::RightArm, Part::LeftArm};
inline constexpr Part kLegs[] = {Part::RightLeg, Part::LeftLeg};
inline constexpr Part kLimbs[] = {Part::RightArm, Part::LeftArm, Part::RightLeg, Part::LeftLeg};

// The side of a limb that faces away from the body.
Face OuterSide(Part limb);

// ---- Materials ----

Paint Flesh(Rgb c);
Paint Cloth(Rgb c);
Paint Leather(Rgb c);
Paint Metal(Rgb c);
Paint Mail(Rgb c);
Paint Hair(Rgb c);
Paint Fur(Rgb c);
Paint Rot(Rgb c);
Paint Flat(Rgb c, int alpha = 255);  // no grain: glass, glow, lights

Rgb SkinTone(Prng& rng);
Rgb HairColour(Prng& rng);
Rgb EyeColour(Prng& rng);
Rgb SteelColour(Prng& rng);
Rgb GoldColour(Prng& rng);
// A strong, clean colour of any hue: heraldry, sashes, trims.
Rgb BoldColour(Prng& rng);

// ---- Heads ----

enum class HairStyle { Bald, Short, Fringe, Long, Mohawk, Topknot };
enum class EyeStyle { Classic, Dots, Glow, Sockets, Stern };
enum class MouthStyle { None, Line, Wide, Frown, Open, Teeth };
enum class BeardStyle { None, Stubble, Moustache, Goatee, Full };

struct Look {
    Rgb skin, hair, eyes;
    HairStyle hairStyle = HairStyle::Short;
    EyeStyle eyeStyle = EyeStyle::Classic;
    MouthStyle mouth = MouthStyle::Line;
    BeardStyle beard = BeardStyle::None;
    bool brows = false;
    bool scar = false;
    bool eyepatch = false;
    bool rotten = false;  // blotchy undead flesh instead of smooth skin
    Paint skinPaint() const { return rotten ? Rot(skin) : Flesh(skin); }
};

// A random person; callers then override what their character needs.
Look RandomLook(Prng& rng);

// Whole head: skin, ears, hair and face.
void PaintHead(Canvas& c, const Look& look, Prng& rng);
// The pieces of PaintHead, for heads that are mostly covered.
void PaintHair(Canvas& c, const Look& look, Prng& rng);
void PaintEyes(Canvas& c, const Look& look);
void PaintFaceDetails(Canvas& c, const Look& look, Prng& rng);  // nose, mouth, beard, marks
// A beard long enough to lie on the chest.
void ChestBeard(Canvas& c, Rgb hair, int rows, Prng& rng);
// Two stripes of paint across the eyes or down the cheeks.
void WarPaint(Canvas& c, Rgb colour, Prng& rng);

// ---- Clothing and armour ----

// Skin over every base part, the starting point for clothing.
void BareBody(Canvas& c, const Look& look);
// Rows [from, to) of both arms / both legs.
void Sleeves(Canvas& c, Layer layer, int from, int to, const Paint& paint);
void Trousers(Canvas& c, Layer layer, int from, int to, const Paint& paint);
// Like a band but each column's lower edge wanders by up to `jag` rows.
void RaggedBand(Canvas& c, Part part, Layer layer, int from, int to, int jag, const Paint& paint,
                Prng& rng);
// Metal over rows [from, to): lit upper rim, shadowed lower rim and a
// highlight running down the front.
void Plate(Canvas& c, Part part, Layer layer, int from, int to, Rgb metal);
// Rows of small overlapping plates, each with its own rim.
void Segments(Canvas& c, Part part, Layer layer, int from, int to, int step, Rgb metal);
// Rows of lacquered scales tied with cord.
void Lamellar(Canvas& c, Part part, Layer layer, int from, int to, Rgb lacquer, Rgb cord);
// Patches of up to four colours.
void Camouflage(Canvas& c, Part part, Layer layer, int from, int to, const Rgb (&colours)[4],
                Prng& rng);

void Belt(Canvas& c, Layer layer, int row, Rgb strap, Rgb buckle);
void Sash(Canvas& c, Layer layer, int row, Rgb colour, Prng& rng);
// A strap from the right shoulder to the left hip, front and back.
void CrossStrap(Canvas& c, Layer layer, Rgb colour);
void Boots(Canvas& c, Layer layer, int fromRow, Rgb colour, bool cuff);
void Gloves(Canvas& c, Layer layer, int fromRow, Rgb colour);
void VNeck(Canvas& c, Rgb skin, int depth);
void Buttons(Canvas& c, Layer layer, int column, int from, int to, Rgb colour);
// `percent` of the texels of rows [from, to) all round a part: stars, studs,
// moth holes.
void Sprinkle(Canvas& c, Part part, Layer layer, int from, int to, int percent, const Paint& paint,
              Prng& rng);

// A panel down the front and back of the body in a second colour, with a
// trim, and optionally a charge on the chest.
enum class Charge { None, Cross, Chevron, Saltire, Stripe, Diamond };
void Tabard(Canvas& c, Layer layer, Rgb field, Rgb trim, Charge charge, Rgb device);
Charge RandomCharge(Prng& rng);

// A random left-right symmetric glyph of w x h texels (w even): logos,
// badges, mission patches. At least half of the texels are set.
void Emblem(Canvas& c, Part part, Layer layer, Face face, int x, int y, int w, int h,
            const Paint& paint, Prng& rng);

// ---- Second layer ----

// A coat worn open over whatever is beneath: sides, back and sleeves, a gap
// `opening` texels wide down the front, tails over the backs and outer sides
// of the legs.
void OpenCoat(Canvas& c, const Paint& cloth, int opening, int sleeveRows, int tailRows);

// Cloth hanging from the shoulders down the back of the body and legs.
void Cape(Canvas& c, Rgb colour, Rgb trim, int legRows);
// A hood framing the face; `mantle` also covers the shoulders.
void Hood(Canvas& c, const Paint& cloth, bool peaked, bool mantle);
// Plates over the shoulders.
void Pauldrons(Canvas& c, int rows, Rgb metal, Rgb rim);

enum class HelmStyle { Great, Open, Barbute, Nasal };
void Helmet(Canvas& c, HelmStyle style, Rgb metal, Prng& rng);
// Cloth or metal circling the head at `row`; `tails` adds the loose ends of
// a knot at the back.
void Headband(Canvas& c, int row, const Paint& paint, bool tails);
// A cap covering the crown down to row `rows - 1`.
void Cap(Canvas& c, int rows, const Paint& paint, Rgb band);
// Translucent glass over the face, with a bright glint.
void Visor(Canvas& c, int from, int to, Rgb tint, int alpha);
// Glow rising from the hands, fading upward.
void HandGlow(Canvas& c, Rgb colour, int rows);

}  // namespace skingen
