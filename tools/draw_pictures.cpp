// Draws the pictures of the sample data folder (database/p/) as 24-bit Windows
// bitmaps: the tiles of the main menu and the arrows of the player.
//
//   draw_pictures OUTPUT_FOLDER FONT_FILE...
//
// The program does not draw the pixels of a picture that have the colour of
// its bottom-left pixel. Every picture is therefore drawn on a transparent
// canvas and its surroundings are then filled with pure magenta, a colour no
// picture uses inside: a pixel at least half covered becomes the picture
// (blended over white, the menu's background), any other the key colour.
// Runs without a screen (Qt's offscreen platform).

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

// Every font is built from this family; main refuses to run unless one of the given font files
// supplies it.
const QString FontFamily = QStringLiteral("Noto Sans CJK SC");
// Pure magenta, written into every pixel left uncovered and into the bottom-left corner.
constexpr QRgb KeyColour = qRgb(255, 0, 255);
// Replaces drawn pixels that come out as exact magenta, one step darker, so the program does not
// take them for the key.
constexpr QRgb NearKey = qRgb(254, 0, 254);

// ---------------------------------------------------------------- bitmaps

void putU16(QByteArray& out, std::uint16_t value) {
  // Low byte first, the little-endian order the bitmap header uses.
  out.append(static_cast<char>(value & 0xFFu));
  out.append(static_cast<char>(value >> 8));
}

void putU32(QByteArray& out, std::uint32_t value) {
  // The same little-endian order over four bytes: 54 is written as 36 00 00 00 in hex.
  for (int shift = 0; shift < 32; shift += 8) {
    out.append(static_cast<char>((value >> shift) & 0xFFu));
  }
}

// A bottom-up, uncompressed 24-bit bitmap (BITMAPINFOHEADER).
QByteArray bitmapFile(const QImage& image) {
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  // Each row is padded to a multiple of four bytes: a 163-wide picture needs 489 bytes a row and
  // is written with 492.
  const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * height;
  QByteArray out;
  // 54 is the 14-byte file header plus the 40-byte info header.
  out.reserve(static_cast<qsizetype>(54 + pixelBytes));
  out.append("BM");
  // File size, then two reserved 16-bit words as one zero, then the offset where the pixels start.
  putU32(out, 54 + pixelBytes);
  putU32(out, 0);
  putU32(out, 54);
  // Info header: its own size of 40, the width, and a positive height, which marks the rows as
  // stored bottom-up.
  putU32(out, 40);
  putU32(out, width);
  putU32(out, height);
  // One plane, 24 bits a pixel, compression 0 (none), then the size of the pixel data.
  putU16(out, 1);
  putU16(out, 24);
  putU32(out, 0);
  putU32(out, pixelBytes);
  putU32(out, 2835);  // 72 dpi
  putU32(out, 2835);
  // No palette entries used or important, as suits a 24-bit bitmap.
  putU32(out, 0);
  putU32(out, 0);
  // Scanlines go out last first to match the bottom-up height. Reading them as QRgb requires a
  // 32-bit image, which keyed always returns.
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Each pixel is written as blue, green, red.
      out.append(static_cast<char>(qBlue(line[x])));
      out.append(static_cast<char>(qGreen(line[x])));
      out.append(static_cast<char>(qRed(line[x])));
    }
    // Zero bytes up to the padded row length.
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.append('\0');
  }
  return out;
}

// The drawn picture over white, with the key colour where nothing was drawn.
QImage keyed(const QImage& drawn) {
  // Format_RGB32 carries no alpha, so the result is opaque everywhere.
  QImage out(drawn.size(), QImage::Format_RGB32);
  for (int y = 0; y < drawn.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb p = in[x];  // premultiplied
      const int a = qAlpha(p);
      // A pixel less than half covered becomes the key, which cuts anti-aliased fringes off hard
      // instead of blending them.
      if (a < 128) {
        line[x] = KeyColour;
        continue;
      }
      // With premultiplied channels, blending over white is channel + 255 − alpha: alpha 200 and a
      // premultiplied red of 100 give 155. A premultiplied channel never exceeds its alpha, so the
      // sum stays within 255.
      const QRgb c = qRgb(qRed(p) + 255 - a, qGreen(p) + 255 - a, qBlue(p) + 255 - a);
      // A blend landing exactly on magenta would disappear in the program, so it becomes NearKey.
      line[x] = c == KeyColour ? NearKey : c;
    }
  }
  // The program takes its key from this corner, so the corner is forced to magenta whatever the
  // drawing put there.
  out.setPixel(0, out.height() - 1, KeyColour);
  return out;
}

// ---------------------------------------------------------------- drawing kit

QFont font(int pixels, QFont::Weight weight = QFont::Bold) {
  QFont f(FontFamily);
  f.setPixelSize(pixels);
  f.setWeight(weight);
  // Without hinting, glyph outlines keep their design shapes at every pixel size.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// Text as a path, so that it can be outlined and centred on its ink.
QPainterPath textPath(const QString& text, const QFont& f) {
  QPainterPath path;
  // addText puts the baseline at y = 0, so most of the glyph lies above the origin. Callers
  // therefore centre on boundingRect, not on the origin.
  path.addText(0, 0, f, text);
  return path;
}

// Draws text with its ink centred on centre, a coloured outline around it and
// a soft drop shadow, the way a children's book letters its titles.
void label(QPainter& p, const QString& text, const QFont& f, QPointF centre, const QColor& fill,
           const QColor& outline, qreal outlineWidth, bool shadow = true) {
  QPainterPath path = textPath(text, f);
  // The ink box is centred rather than the font's line box, so titles without descenders are not
  // pushed off centre.
  const QRectF ink = path.boundingRect();
  path.translate(centre - ink.center());
  p.save();
  if (shadow) {
    // The shadow is the outline's stroke, drawn 1.5 px lower in translucent black and 1.5 px
    // wider, so it peeks out below the outline.
    QPainterPath under = path.translated(0, 1.5);
    p.setPen(QPen(QColor(0, 0, 0, 60), outlineWidth + 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(under);
  }
  // The stroke straddles the path and the fill drawn after it covers the inner half, so only half
  // of outlineWidth shows; a width of 0 draws no outline at all.
  if (outlineWidth > 0) {
    p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  // Restores the save above, leaving the caller's pen and brush as they were.
  p.restore();
}

// A raised, rounded tile: a darker rim below, a top-to-bottom gradient and a
// glossy highlight across the top.
void tile(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, qreal radius) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(bottom.darker(125));
  // The rim is the same rounded shape 3 px lower, in a darker bottom colour. The body drawn over
  // it leaves only the rim's lower edge showing.
  p.drawRoundedRect(r.translated(0, 3), radius, radius);
  QLinearGradient body(r.topLeft(), r.bottomLeft());
  body.setColorAt(0, top);
  body.setColorAt(1, bottom);
  p.setBrush(body);
  p.drawRoundedRect(r, radius, radius);
  // The gloss fades from translucent white to nothing over the top half of the tile.
  QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.5));
  gloss.setColorAt(0, QColor(255, 255, 255, 120));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  // The gloss is inset by half the radius, at most 6. A link tile with radius 18 gets 6; a radius
  // of 10 would get 5.
  const qreal inset = std::min(radius * 0.5, 6.0);
  p.drawRoundedRect(QRectF(r.left() + inset, r.top() + 2, r.width() - 2 * inset, r.height() * 0.48),
                    radius * 0.7, radius * 0.7);
  p.restore();
}

void star(QPainter& p, QPointF centre, qreal outer, const QColor& colour, qreal turn = 0) {
  QPolygonF points;
  for (int k = 0; k < 10; ++k) {
    // Ten points alternate between the outer radius and 45 % of it, starting straight up and
    // stepping 36°, which gives five tips.
    const qreal r = k % 2 == 0 ? outer : outer * 0.45;
    const qreal a = -std::numbers::pi / 2 + turn + k * std::numbers::pi / 5;
    points << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  p.save();
  // Outlined in a slightly darker shade of the fill.
  p.setPen(QPen(colour.darker(115), 1));
  p.setBrush(colour);
  p.drawPolygon(points);
  p.restore();
}

void whiteDisc(QPainter& p, QPointF centre, qreal radius) {
  p.save();
  p.setPen(Qt::NoPen);
  // Alpha 235 is well above half coverage, so keyed keeps the disc, and its blend over white comes
  // out white.
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

// ---------------------------------------------------------------- icons

void iconGlyph(QPainter& p, QPointF c, const QString& glyph, const QColor& colour, int size) {
  // Fill and outline share one colour and the width is 0, so only the filled glyph shows, with no
  // shadow.
  label(p, glyph, font(size, QFont::Black), c, colour, colour, 0, false);
}

void iconMoon(QPainter& p, QPointF c, const QColor& colour) {
  QPainterPath moon;
  moon.addEllipse(c, 10, 10);
  QPainterPath bite;
  // Taking away a slightly smaller disc, shifted up and to the right, leaves a crescent that opens
  // towards the upper right.
  bite.addEllipse(c + QPointF(5, -4), 9, 9);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(moon.subtracted(bite));
  p.restore();
  star(p, c + QPointF(6, 5), 3.5, colour);
}

void iconNote(QPainter& p, QPointF c, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // Two note heads, the right one higher, each with its stem rising from its right edge.
  p.drawEllipse(QPointF(c.x() - 5, c.y() + 7), 5, 4);
  p.drawEllipse(QPointF(c.x() + 7, c.y() + 4), 5, 4);
  p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(c.x() - 0.5, c.y() + 7), QPointF(c.x() - 0.5, c.y() - 9));
  p.drawLine(QPointF(c.x() + 11.5, c.y() + 4), QPointF(c.x() + 11.5, c.y() - 12));
  p.setPen(QPen(colour, 4, Qt::SolidLine, Qt::FlatCap));
  // A thick beam joins the two stem tops, sloping up to the right.
  p.drawLine(QPointF(c.x() - 0.5, c.y() - 8), QPointF(c.x() + 11.5, c.y() - 11));
  p.restore();
}

void iconBook(QPainter& p, QPointF c, const QColor& colour) {
  p.save();
  p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(colour.lighter(160));
  QPolygonF left;
  // The two pages share the spine edge from (0, -6) to (0, 10) and splay out to ±11.
  left << c + QPointF(0, -6) << c + QPointF(-11, -9) << c + QPointF(-11, 7) << c + QPointF(0, 10);
  QPolygonF right;
  right << c + QPointF(0, -6) << c + QPointF(11, -9) << c + QPointF(11, 7) << c + QPointF(0, 10);
  p.drawPolygon(left);
  p.drawPolygon(right);
  // Two lines of text on each page.
  p.drawLine(c + QPointF(-8, -3), c + QPointF(-3, -2));
  p.drawLine(c + QPointF(-8, 1), c + QPointF(-3, 2));
  p.drawLine(c + QPointF(3, -2), c + QPointF(8, -3));
  p.drawLine(c + QPointF(3, 2), c + QPointF(8, 1));
  p.restore();
}

void iconSpeech(QPainter& p, QPointF c, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(c.x() - 9, c.y() - 7, 18, 12), 4, 4);
  QPolygonF tail;
  tail << c + QPointF(-4, 4) << c + QPointF(-6, 10) << c + QPointF(2, 4);
  p.drawPolygon(tail);
  p.setBrush(Qt::white);
  // Three white dots, 4.5 apart, across the bubble.
  for (int k = -1; k <= 1; ++k) p.drawEllipse(c + QPointF(k * 4.5, -1), 1.5, 1.5);
  p.restore();
}

void iconSquares(QPainter& p, QPointF c, const std::array<QColor, 4>& colours) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int k = 0; k < 4; ++k) {
    p.setBrush(colours[static_cast<std::size_t>(k)]);
    // k % 2 picks the column and k / 2 the row: 8-px squares at a 9-px pitch, centred on c.
    p.drawRoundedRect(QRectF(c.x() - 8.5 + (k % 2) * 9, c.y() - 8.5 + (k / 2) * 9, 8, 8), 2, 2);
  }
  p.restore();
}

// ---------------------------------------------------------------- pictures

struct Picture {
  // Name under which the bitmap is written in the output folder.
  const char* file;
  int width;
  int height;
  // Paints the picture onto a canvas of width × height, which it receives as s.
  std::function<void(QPainter&, QSizeF)> draw;
};

// 识字, 拼音, 古诗, 游戏, 儿歌, 故事: the six content tiles of the menu.
void contentTile(QPainter& p, QSizeF s, const QColor& top, const QColor& bottom, const QString& text,
                 const std::function<void(QPainter&, QPointF, const QColor&)>& icon) {
  // A 100 × 60 tile gives r = (2, 2, 96, 52): 2 px clear at the sides and top, and 6 at the bottom
  // for the 3-px rim.
  const QRectF r(2, 2, s.width() - 4, s.height() - 8);
  tile(p, r, top, bottom, 14);
  // The icon disc sits at the left; the label is centred 66 px in, over the right part of the
  // tile.
  const QPointF iconCentre(r.left() + 22, r.center().y() + 1);
  whiteDisc(p, iconCentre, 15);
  // The icon takes a shade darker than the tile's deep colour so it stands out on the white disc.
  icon(p, iconCentre, bottom.darker(115));
  label(p, text, font(23, QFont::Black), QPointF(r.left() + 66, r.center().y() + 1), Qt::white,
        bottom.darker(140), 3.2);
}

// 使用帮助, 意见反馈, 更多软件: the pill-shaped links of the top row.
void linkTile(QPainter& p, QSizeF s, const QColor& top, const QColor& bottom, const QString& text,
              const std::function<void(QPainter&, QPointF)>& icon) {
  const QRectF r(2, 2, s.width() - 4, s.height() - 7);
  // A radius of half the height makes the ends fully round: 120 × 43 gives an r height of 36 and a
  // radius of 18.
  tile(p, r, top, bottom, r.height() / 2);
  const QPointF iconCentre(r.left() + 17, r.center().y());
  whiteDisc(p, iconCentre, 12);
  icon(p, iconCentre);
  label(p, text, font(16, QFont::Black), QPointF(r.left() + 72, r.center().y()), Qt::white,
        bottom.darker(140), 2.6);
}

// 三字经, 弟子规, 百家姓: thread-bound books lying open to their title slip.
void bookTile(QPainter& p, QSizeF s, const QColor& cover, const QString& title) {
  const QRectF r(2, 2, s.width() - 4, s.height() - 7);
  p.save();
  p.setPen(Qt::NoPen);
  // The same rim-then-body layering as tile, but with a diagonal gradient.
  p.setBrush(cover.darker(140));
  p.drawRoundedRect(r.translated(0, 3), 7, 7);
  QLinearGradient body(r.topLeft(), r.bottomRight());
  body.setColorAt(0, cover.lighter(115));
  body.setColorAt(1, cover);
  p.setBrush(body);
  p.drawRoundedRect(r, 7, 7);
  // The binding: a darker spine with its stitches.
  p.setBrush(cover.darker(125));
  // The spine is an 18-wide rounded strip at the left edge of the cover.
  p.drawRoundedRect(QRectF(r.left(), r.top(), 18, r.height()), 7, 7);
  p.setPen(QPen(QColor(255, 244, 214), 1.6));
  for (int k = 0; k < 4; ++k) {
    // Four stitches run from 9 px below the top to 9 px above the bottom. An r height of 59 spaces
    // them 41 / 3 ≈ 13.7 apart.
    const qreal y = r.top() + 9 + k * (r.height() - 18) / 3;
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.left() + 13, y));
  }
  // The thread runs down through the stitches.
  p.drawLine(QPointF(r.left() + 11, r.top() + 5), QPointF(r.left() + 11, r.bottom() - 5));
  // The title slip.
  const QRectF slip(r.left() + 30, r.top() + 10, r.width() - 42, r.height() - 20);
  p.setPen(QPen(cover.darker(150), 1.5));
  p.setBrush(QColor(255, 248, 225));
  p.drawRoundedRect(slip, 4, 4);
  p.restore();
  // The title has no outline or shadow: dark ink on the light slip.
  label(p, title, font(24, QFont::Black), slip.center(), QColor(45, 35, 30), Qt::white, 0, false);
}

// 上一个 / 下一个: a fat arrow with its words on the shaft.
void arrow(QPainter& p, QSizeF s, bool pointsLeft, const QColor& top, const QColor& bottom, const QString& text) {
  const qreal w = s.width();
  // 6 px are kept below the shape for its 3-px shadow.
  const qreal h = s.height() - 6;
  const qreal head = 46;
  QPainterPath shape;
  // The outline is traced as a left-pointing arrow: the tip at x = 2, a head 46 wide, then a shaft
  // with rounded right corners.
  shape.moveTo(2, h / 2);
  shape.lineTo(head, 2);
  shape.lineTo(head, 10);
  shape.lineTo(w - 14, 10);
  shape.quadTo(w - 2, 10, w - 2, 22);
  shape.lineTo(w - 2, h - 20);
  shape.quadTo(w - 2, h - 8, w - 14, h - 8);
  shape.lineTo(head, h - 8);
  shape.lineTo(head, h - 2);
  shape.closeSubpath();
  // (−1, 0, 0, 1, w, 0) maps x to w − x, turning the same outline to point right.
  if (!pointsLeft) shape = QTransform(-1, 0, 0, 1, w, 0).map(shape);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(bottom.darker(130));
  // Shadow first, 3 px lower, so the white-edged body drawn next covers all but its bottom.
  p.drawPath(shape.translated(0, 3));
  QLinearGradient body(0, 0, 0, h);
  body.setColorAt(0, top);
  body.setColorAt(1, bottom);
  p.setBrush(body);
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(shape);
  p.restore();
  // The label is centred on the shaft alone. For w = 200 the left arrow gives (46 + 198) / 2 =
  // 122; mirrored, the shaft runs from 2 to 154, so the centre is 78.
  const qreal shaftCentre = pointsLeft ? (head + w - 2) / 2 : (2 + w - head) / 2;
  label(p, text, font(24, QFont::Black), QPointF(shaftCentre, h / 2), Qt::white, bottom.darker(140), 3.2);
}

void logo(QPainter& p, QSizeF s) {
  const QRectF r(3, 3, s.width() - 6, s.height() - 8);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 192, 120));
  // Orange backing 3 px lower, which shows as a lip under the paper card.
  p.drawRoundedRect(r.translated(0, 3), 28, 28);
  QLinearGradient paper(r.topLeft(), r.bottomLeft());
  paper.setColorAt(0, QColor(255, 250, 232));
  paper.setColorAt(1, QColor(255, 239, 200));
  p.setBrush(paper);
  p.setPen(QPen(QColor(255, 169, 77), 3));
  p.drawRoundedRect(r, 28, 28);
  p.restore();

  // A smiling sun beside the name.
  const QPointF sun(r.left() + 48, r.center().y());
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 50));
  // Ten rays every 36°, each a thin triangle from radius 26 out to 37.
  for (int k = 0; k < 10; ++k) {
    const qreal a = k * std::numbers::pi / 5;
    QPolygonF ray;
    ray << sun + QPointF(std::cos(a - 0.16) * 26, std::sin(a - 0.16) * 26)
        << sun + QPointF(std::cos(a) * 37, std::sin(a) * 37)
        << sun + QPointF(std::cos(a + 0.16) * 26, std::sin(a + 0.16) * 26);
    p.drawPolygon(ray);
  }
  // The highlight is offset up and to the left of the face's centre.
  QRadialGradient face(sun - QPointF(6, 6), 30);
  face.setColorAt(0, QColor(255, 232, 120));
  face.setColorAt(1, QColor(255, 186, 40));
  p.setBrush(face);
  p.drawEllipse(sun, 26, 26);
  p.setBrush(QColor(90, 59, 28));
  p.drawEllipse(sun + QPointF(-9, -5), 3, 3.5);
  p.drawEllipse(sun + QPointF(9, -5), 3, 3.5);
  p.setBrush(QColor(255, 130, 130, 160));
  p.drawEllipse(sun + QPointF(-15, 5), 4.5, 3);
  p.drawEllipse(sun + QPointF(15, 5), 4.5, 3);
  p.setPen(QPen(QColor(90, 59, 28), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree; 200° to 340° is the lower arc, the smile.
  p.drawArc(QRectF(sun.x() - 9, sun.y() - 4, 18, 14), 200 * 16, 140 * 16);
  p.restore();

  // The name, one bright colour a letter.
  const QString name = QStringLiteral("Pellavo");
  const std::array<QColor, 7> colours{QColor(240, 88, 74), QColor(245, 154, 35), QColor(63, 181, 74),
                                      QColor(46, 155, 230), QColor(142, 91, 214), QColor(240, 88, 74),
                                      QColor(245, 154, 35)};
  const QFont nameFont = font(50, QFont::Black);
  // Letters are placed one at a time from 98 px in, each advancing by its own width, so each one
  // can take its own colour.
  qreal x = r.left() + 98;
  for (qsizetype k = 0; k < name.size(); ++k) {
    const QString letter = name.mid(k, 1);
    QPainterPath path = textPath(letter, nameFont);
    const qreal advance = QFontMetricsF(nameFont).horizontalAdvance(letter);
    // The baseline is 54 px below the card's top.
    path.translate(x, r.top() + 54);
    p.save();
    // A white stroke first, then the fill over it, as in label.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    // Seven colours for the seven letters; the modulo cycles through them again for any further
    // letters.
    p.setBrush(colours[static_cast<std::size_t>(k) % colours.size()]);
    p.drawPath(path);
    p.restore();
    x += advance;
  }
  // Centred under the span the letters covered, from 98 to the final x.
  label(p, QStringLiteral("和汉字做好朋友"), font(19, QFont::Bold), QPointF(r.left() + 98 + (x - r.left() - 98) / 2, r.top() + 74),
        QColor(214, 95, 30), Qt::white, 0, false);
  star(p, QPointF(r.right() - 26, r.top() + 24), 9, QColor(255, 212, 59), 0.2);
  star(p, QPointF(r.right() - 46, r.bottom() - 22), 6, QColor(116, 192, 252));
}

struct CardShadow {
  QColor colour;
  qreal drop;
};
struct CardFill {
  QColor top;
  QColor bottom;
};

// A rounded card with its shadow, filled top to bottom with a gradient. Leaves
// the painter saved and clipped to the card for the picture inside it; the
// caller restores it. Returns the card's outline for drawing its border.
QPainterPath beginCard(QPainter& p, const QRectF& r, qreal radius, CardShadow shadow, CardFill fill) {
  QPainterPath card;
  card.addRoundedRect(r, radius, radius);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(shadow.colour);
  // The shadow is drawn before the clip is set, so it can show below the card.
  p.drawPath(card.translated(0, shadow.drop));
  // The clip stays in force after return, keeping the caller's scenery inside the rounded card.
  p.setClipPath(card);
  QLinearGradient gradient(r.topLeft(), r.bottomLeft());
  gradient.setColorAt(0, fill.top);
  gradient.setColorAt(1, fill.bottom);
  p.fillRect(r, gradient);
  return card;
}

void footer(QPainter& p, QSizeF s) {
  const QRectF r(3, 3, s.width() - 6, s.height() - 8);
  // beginCard leaves one save open; the restore after the house closes it before the border is
  // drawn.
  const QPainterPath card = beginCard(p, r, 22, {QColor(55, 140, 60), 3}, {QColor(168, 222, 255), QColor(232, 247, 255)});
  // Rolling hills along the bottom, a little house on them.
  QPainterPath back;
  back.moveTo(r.left(), r.bottom() - 22);
  back.quadTo(r.left() + 90, r.bottom() - 52, r.left() + 190, r.bottom() - 24);
  back.lineTo(r.left() + 190, r.bottom());
  back.lineTo(r.left(), r.bottom());
  p.setBrush(QColor(148, 216, 105));
  p.drawPath(back);
  QPainterPath front;
  front.moveTo(r.left() + 120, r.bottom());
  front.quadTo(r.left() + 240, r.bottom() - 46, r.right(), r.bottom() - 20);
  front.lineTo(r.right(), r.bottom());
  p.setBrush(QColor(105, 192, 76));
  p.drawPath(front);
  const QPointF house(r.left() + 50, r.bottom() - 36);
  p.setBrush(QColor(255, 246, 222));
  p.drawRect(QRectF(house.x() - 17, house.y() - 6, 34, 26));
  QPolygonF roof;
  roof << house + QPointF(-24, -4) << house + QPointF(0, -28) << house + QPointF(24, -4);
  p.setBrush(QColor(240, 88, 74));
  p.drawPolygon(roof);
  p.setBrush(QColor(255, 190, 80));
  p.drawRect(QRectF(house.x() - 5, house.y() + 5, 10, 15));
  p.setBrush(QColor(116, 192, 252));
  p.drawRect(QRectF(house.x() + 8, house.y() + 1, 6, 6));
  // Ends the save that beginCard opened, which drops the clip.
  p.restore();
  p.save();
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(card);
  p.restore();
  // Title and link text sit to the right of the house, centred 205 px in.
  label(p, QStringLiteral("Pellavo 主页"), font(27, QFont::Black), QPointF(r.left() + 205, r.top() + 30),
        QColor(46, 120, 210), Qt::white, 4);
  label(p, QStringLiteral("更多好玩的学习内容 ›"), font(15, QFont::Bold), QPointF(r.left() + 205, r.top() + 60),
        QColor(40, 95, 40), Qt::white, 3, false);
}

void helpCard(QPainter& p, QSizeF s) {
  // 9 px are left below for the 4-px shadow.
  const QRectF r(3, 3, s.width() - 6, s.height() - 9);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 192, 120));
  p.drawRoundedRect(r.translated(0, 4), 20, 20);
  p.setBrush(QColor(255, 250, 235));
  p.setPen(QPen(QColor(255, 169, 77), 3));
  p.drawRoundedRect(r, 20, 20);
  // A sunny header with an open book.
  QPainterPath header;
  header.addRoundedRect(QRectF(r.left() + 8, r.top() + 8, r.width() - 16, 88), 14, 14);
  QLinearGradient sky(0, r.top() + 8, 0, r.top() + 96);
  sky.setColorAt(0, QColor(255, 212, 59));
  sky.setColorAt(1, QColor(255, 169, 77));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawPath(header);
  p.restore();
  // The book icon is drawn at double size around this point, by moving and then scaling the
  // painter.
  const QPointF book(r.center().x(), r.top() + 40);
  p.save();
  p.translate(book);
  p.scale(2.0, 2.0);
  iconBook(p, QPointF(0, 0), QColor(200, 90, 30));
  p.restore();
  star(p, book + QPointF(-46, -16), 7, Qt::white, 0.3);
  star(p, book + QPointF(46, -10), 5, Qt::white);
  label(p, QStringLiteral("学习足迹"), font(20, QFont::Black), QPointF(r.center().x(), r.top() + 78), Qt::white,
        QColor(214, 95, 30), 3);
  // The band around y = 112..137 stays plain paper: the label sits there.
  // Below it: a pencil and a cheer.
  p.save();
  // The pencil is drawn around its own origin and turned 30° so its tip points up to the right.
  p.translate(r.center().x(), r.top() + 196);
  p.rotate(-30);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 212, 59));
  p.drawRect(QRectF(-38, -8, 62, 16));
  p.setBrush(QColor(245, 154, 35));
  p.drawRect(QRectF(-38, -8, 62, 5));
  p.setBrush(QColor(247, 131, 172));
  p.drawRoundedRect(QRectF(-50, -8, 12, 16), 4, 4);
  p.setBrush(QColor(190, 190, 200));
  p.drawRect(QRectF(-40, -8, 4, 16));
  QPolygonF tip;
  tip << QPointF(24, -8) << QPointF(42, 0) << QPointF(24, 8);
  p.setBrush(QColor(255, 226, 180));
  p.drawPolygon(tip);
  QPolygonF lead;
  lead << QPointF(36, -2.7) << QPointF(42, 0) << QPointF(36, 2.7);
  p.setBrush(QColor(60, 60, 70));
  p.drawPolygon(lead);
  p.restore();
  star(p, QPointF(r.left() + 26, r.top() + 170), 6, QColor(116, 192, 252));
  star(p, QPointF(r.right() - 24, r.top() + 222), 7, QColor(81, 207, 102), 0.4);
  label(p, QStringLiteral("继续加油！"), font(20, QFont::Black), QPointF(r.center().x(), r.bottom() - 24),
        QColor(240, 88, 74), Qt::white, 3);
}

void classicsPanel(QPainter& p, QSizeF s) {
  const QRectF r(3, 3, s.width() - 6, s.height() - 9);
  // The clip from beginCard keeps the sun and mountains inside the card.
  const QPainterPath card = beginCard(p, r, 18, {QColor(150, 110, 60), 4}, {QColor(253, 246, 228), QColor(244, 230, 198)});
  // A red sun and ink mountains, as in a painting on silk.
  p.setBrush(QColor(232, 89, 60, 200));
  p.drawEllipse(QPointF(r.right() - 42, r.top() + 52), 22, 22);
  QPainterPath far;
  far.moveTo(r.left(), r.bottom() - 40);
  far.quadTo(r.left() + 40, r.bottom() - 110, r.left() + 85, r.bottom() - 60);
  far.quadTo(r.left() + 130, r.bottom() - 130, r.left() + 170, r.bottom() - 70);
  far.quadTo(r.left() + 195, r.bottom() - 95, r.right(), r.bottom() - 60);
  far.lineTo(r.right(), r.bottom());
  far.lineTo(r.left(), r.bottom());
  p.setBrush(QColor(120, 140, 150, 120));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(r.left(), r.bottom() - 18);
  near.quadTo(r.left() + 70, r.bottom() - 70, r.left() + 130, r.bottom() - 28);
  near.quadTo(r.left() + 170, r.bottom() - 55, r.right(), r.bottom() - 25);
  near.lineTo(r.right(), r.bottom());
  near.lineTo(r.left(), r.bottom());
  p.setBrush(QColor(70, 90, 100, 170));
  p.drawPath(near);
  // Closes the save from beginCard, so the border below is drawn without the clip.
  p.restore();
  p.save();
  p.setPen(QPen(QColor(180, 140, 80), 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(card);
  p.restore();
  // 国学 written large from top to bottom, with a red seal.
  label(p, QStringLiteral("国"), font(64, QFont::Black), QPointF(r.left() + 62, r.top() + 58), QColor(40, 32, 28),
        QColor(253, 246, 228), 4, false);
  label(p, QStringLiteral("学"), font(64, QFont::Black), QPointF(r.left() + 62, r.top() + 132), QColor(40, 32, 28),
        QColor(253, 246, 228), 4, false);
  // The seal sits beside 学.
  const QRectF seal(r.left() + 110, r.top() + 118, 40, 40);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(214, 48, 49));
  p.drawRoundedRect(seal, 5, 5);
  p.restore();
  label(p, QStringLiteral("启蒙"), font(15, QFont::Black), seal.center(), QColor(255, 240, 225), Qt::white, 0, false);
  label(p, QStringLiteral("经典诵读"), font(17, QFont::Bold), QPointF(r.center().x() + 40, r.top() + 182),
        QColor(120, 70, 30), QColor(253, 246, 228), 3, false);
}

// Each hue has a light tone for the top of a tile and a deep tone for its bottom, outline and
// icon.
const QColor Red(255, 107, 107), RedDeep(232, 65, 65);
const QColor Orange(255, 177, 77), OrangeDeep(245, 130, 20);
const QColor Green(105, 219, 124), GreenDeep(47, 158, 68);
const QColor Blue(116, 192, 252), BlueDeep(34, 139, 230);
const QColor Purple(177, 151, 252), PurpleDeep(121, 80, 242);
const QColor Pink(250, 162, 193), PinkDeep(230, 73, 128);
const QColor Teal(99, 230, 190), TealDeep(18, 184, 134);

std::vector<Picture> pictures() {
  // The sizes are those the menu layout places: 120-wide link tiles, 100 × 60 content tiles, a 337
  // × 100 footer, the 163 × 282 help picture and the 211-wide classics panel.
  return {
      {"2.bmp", 120, 43,
       [](QPainter& p, QSizeF s) {
         linkTile(p, s, Blue, BlueDeep, QStringLiteral("使用帮助"),
                  [](QPainter& q, QPointF c) { iconGlyph(q, c, QStringLiteral("?"), BlueDeep, 17); });
       }},
      {"3.bmp", 120, 43,
       [](QPainter& p, QSizeF s) {
         linkTile(p, s, Teal, TealDeep, QStringLiteral("意见反馈"),
                  [](QPainter& q, QPointF c) { iconSpeech(q, c, TealDeep); });
       }},
      {"4.bmp", 120, 43,
       [](QPainter& p, QSizeF s) {
         linkTile(p, s, Orange, OrangeDeep, QStringLiteral("更多软件"), [](QPainter& q, QPointF c) {
           iconSquares(q, c, {RedDeep, BlueDeep, GreenDeep, OrangeDeep});
         });
       }},
      {"flogo.bmp", 400, 100, logo},
      {"foot.bmp", 337, 100, footer},
      {"help.bmp", 163, 282, helpCard},
      {"m1.bmp", 100, 60,
       [](QPainter& p, QSizeF s) {
         contentTile(p, s, Red, RedDeep, QStringLiteral("识字"), [](QPainter& q, QPointF c, const QColor& ink) {
           iconGlyph(q, c, QStringLiteral("字"), ink, 19);
         });
       }},
      {"m2.bmp", 100, 60,
       [](QPainter& p, QSizeF s) {
         contentTile(p, s, Orange, OrangeDeep, QStringLiteral("拼音"), [](QPainter& q, QPointF c, const QColor& ink) {
           iconGlyph(q, c, QStringLiteral("ā"), ink, 22);
         });
       }},
      {"m3.bmp", 100, 60,
       [](QPainter& p, QSizeF s) { contentTile(p, s, Green, GreenDeep, QStringLiteral("古诗"), iconMoon); }},
      {"m4.bmp", 100, 60,
       [](QPainter& p, QSizeF s) {
         contentTile(p, s, Blue, BlueDeep, QStringLiteral("游戏"),
                     [](QPainter& q, QPointF c, const QColor& ink) { star(q, c, 11, ink); });
       }},
      {"m5.bmp", 100, 60,
       [](QPainter& p, QSizeF s) { contentTile(p, s, Purple, PurpleDeep, QStringLiteral("儿歌"), iconNote); }},
      {"m6.bmp", 100, 60,
       [](QPainter& p, QSizeF s) { contentTile(p, s, Pink, PinkDeep, QStringLiteral("故事"), iconBook); }},
      {"guoxue.bmp", 211, 251, classicsPanel},
      {"t1.bmp", 141, 66,
       [](QPainter& p, QSizeF s) { bookTile(p, s, QColor(59, 91, 219), QStringLiteral("三字经")); }},
      {"t2.bmp", 141, 66,
       [](QPainter& p, QSizeF s) { bookTile(p, s, QColor(47, 158, 68), QStringLiteral("弟子规")); }},
      {"t3.bmp", 141, 66,
       [](QPainter& p, QSizeF s) { bookTile(p, s, QColor(224, 49, 49), QStringLiteral("百家姓")); }},
      {"shangyige.bmp", 200, 60,
       [](QPainter& p, QSizeF s) { arrow(p, s, true, Blue, BlueDeep, QStringLiteral("上一个")); }},
      {"Next.bmp", 200, 60,
       [](QPainter& p, QSizeF s) { arrow(p, s, false, Orange, OrangeDeep, QStringLiteral("下一个")); }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures are drawn in memory; no screen is needed or wanted.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform variable above is set before this object is built, because Qt picks its platform
  // during construction.
  QGuiApplication app(argc, argv);
  // arguments() lists the program name first, so the output folder is args[1] and the fonts start
  // at args[2].
  const QStringList args = QGuiApplication::arguments();
  // Exit code 2 for wrong usage, 1 for any failure below.
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER FONT_FILE...\n");
    return 2;
  }
  for (qsizetype k = 2; k < args.size(); ++k) {
    // A negative id means Qt could not load the file.
    if (QFontDatabase::addApplicationFont(args[k]) < 0) {
      std::fprintf(stderr, "draw_pictures: cannot load the font %s\n", qPrintable(args[k]));
      return 1;
    }
  }
  // Checked only after every file is loaded, since any of them may supply the family.
  if (!QFontDatabase::families().contains(FontFamily)) {
    std::fprintf(stderr, "draw_pictures: the fonts given do not hold %s\n", qPrintable(FontFamily));
    return 1;
  }
  const QDir out(args[1]);
  // mkpath(".") creates the folder and its parents, and also succeeds when the folder already
  // exists.
  if (!out.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "draw_pictures: cannot create %s\n", qPrintable(args[1]));
    return 1;
  }
  for (const Picture& picture : pictures()) {
    // Premultiplied ARGB is what keyed expects, since its blend adds 255 − alpha to each
    // premultiplied channel.
    QImage canvas(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
      // The painter lives only in this block, so it has finished painting before the canvas is
      // read.
      QPainter painter(&canvas);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::TextAntialiasing);
      picture.draw(painter, QSizeF(picture.width, picture.height));
    }
    QFile file(out.filePath(QString::fromLatin1(picture.file)));
    const QByteArray bytes = bitmapFile(keyed(canvas));
    // A short write counts as a failure. The run stops at the first picture that cannot be written
    // and leaves the earlier ones in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(file.fileName()));
      return 1;
    }
  }
  return 0;
}
