// The form drawn on an image: frame, bands, controls in their places.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "qt_fixture.h"
#include "sample_form.h"
#include "ui_qt/form_painter.h"
#include "ui_qt/surface.h"
#include "platform/bitmap.h"

namespace uiqt_test {
namespace {

using namespace platform;
using ui_qt::renderForm;

const Color kFace = rgb(212, 208, 200);
const Color kBlue = rgb(0, 0, 200);
const Color kGreen = rgb(0, 150, 0);

// Text is smoothed: its pixels are near a colour, seldom on it.
bool dark(Color k) { return redOf(k) < 100 && greenOf(k) < 100 && blueOf(k) < 100; }
// The range 101 to 179 takes in the shadow grey 128 but leaves out the face colour, whose red is
// 212, so a plain button face is not counted.
bool greyish(Color k) {
  return redOf(k) > 100 && redOf(k) < 180 && std::abs(redOf(k) - blueOf(k)) < 30;
}
bool whitish(Color k) { return redOf(k) > 235 && greenOf(k) > 235 && blueOf(k) > 235; }

// Pixels of the client area (the image is of the whole window).
struct Client {
  QImage img;
  QPoint origin;
  // Adds the origin, so a test uses the same client coordinates with or without a frame: under the
  // frame, client (10, 10) is image pixel (13, 32).
  Color at(int x, int y) const { return pixel(img, origin.x() + x, origin.y() + y); }
  int count(QRect r, const std::function<bool(Color)>& pred) const {
    int n = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds: {30, 15, 40, 20} covers columns 30 to 69 and rows 15 to 34.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += pred(at(x, y)) ? 1 : 0;
    return n;
  }
};

class RenderTest : public QtTest {
 protected:
  // Renders the form as it stands at the call, so a test changes `s` and draws again. The origin
  // is taken at the same moment because it moves with the border style.
  Client draw() { return {renderForm(s.form), ui_qt::clientOrigin(s.form)}; }
  SampleForm s;
};

TEST_F(RenderTest, WindowHasTheFormsOuterSizeAndItsFrame) {
  const Client c = draw();
  EXPECT_EQ(c.img.size(), QSize(320, 240));
  // On the left 3 pixels of frame; above, 3 of frame and 19 of title bar, so the client area
  // starts at (3, 22).
  EXPECT_EQ(c.origin, QPoint(3, 3 + 19));
  EXPECT_EQ(pixel(c.img, 0, 0), rgb(255, 255, 255));    // raised frame: light outside top-left
  EXPECT_EQ(pixel(c.img, 319, 239), rgb(64, 64, 64));  // dark outside bottom-right
  const Color title = pixel(c.img, 5, 10);
  EXPECT_GT(blueOf(title), redOf(title) + 50) << "blue title bar";

  s.form.setBorderStyle(kBorderNone);
  const Client bare = draw();
  EXPECT_EQ(bare.origin, QPoint(0, 0));
  EXPECT_EQ(pixel(bare.img, 180, 5), kBlue) << "no frame: the client starts at the corner";
}

TEST_F(RenderTest, BandsCoverTheirRowsExactly) {
  const Client c = draw();
  // Column 180 is clear of the sample controls: the frame ends at 159 and the next ones start at
  // 200. A band includes both its bounds, so row 99 is still blue and row 100 already green.
  for (int y : {0, 50, 99}) EXPECT_EQ(c.at(180, y), kBlue) << y;
  for (int y : {100, 150, 199}) EXPECT_EQ(c.at(180, y), kGreen) << y;
  EXPECT_EQ(c.at(180, 205), kFace) << "below the bands: the back colour";
  s.form.cls();
  EXPECT_EQ(draw().at(180, 50), kFace);
}

TEST_F(RenderTest, ButtonIsARaisedBevelWithItsCaption) {
  const Client c = draw();
  EXPECT_EQ(c.at(10, 10), rgb(255, 255, 255));
  // The button covers columns 10 to 89 and rows 10 to 39, so this is its last pixel and (88, 38)
  // belongs to the inner line of the bevel.
  EXPECT_EQ(c.at(89, 39), rgb(64, 64, 64));
  EXPECT_EQ(c.at(88, 38), rgb(128, 128, 128));
  EXPECT_EQ(c.at(14, 14), kFace);
  EXPECT_GT(c.count({30, 15, 40, 20}, dark), 5) << "black caption";

  // held down: sunken, black outline
  ui_qt::PaintState st;
  // The pressed look comes from the paint state handed to renderForm, not from the button. The
  // first drawing's origin still holds, as the border has not changed.
  st.pressed = &s.ok;
  const Client down{renderForm(s.form, st), c.origin};
  EXPECT_EQ(down.at(10, 10), rgb(0, 0, 0));
  EXPECT_EQ(down.at(11, 11), rgb(128, 128, 128));
}

TEST_F(RenderTest, DisabledCaptionIsEngravedNotBlack) {
  const Client c = draw();
  // The disabled button, (200, 50) 80x30, less 4 pixels on each side: the dark and white pixels of
  // its bevel would spoil the counts.
  const QRect inside(204, 54, 72, 22);
  EXPECT_EQ(c.count(inside, dark), 0);
  EXPECT_GT(c.count(inside, greyish), 5);
  EXPECT_GT(c.count(inside, whitish), 3) << "the engraving's light edge";
}

TEST_F(RenderTest, HiddenControlLeavesWhatLiesBeneath) {
  EXPECT_EQ(draw().at(240, 25), rgb(255, 255, 0));
  s.hidden.setVisible(true);
  EXPECT_EQ(draw().at(240, 25), kFace);
}

TEST_F(RenderTest, LabelShowsItsTextOnItsBackColour) {
  const Client c = draw();
  const QRect r(10, 50, 120, 20);
  // Near the label's last pixel (129, 69), past the end of the short caption.
  EXPECT_EQ(c.at(125, 65), rgb(255, 255, 255));
  EXPECT_GT(c.count(r, [](Color k) { return k != rgb(255, 255, 255); }), 20);
  s.label.setCaption("");
  EXPECT_EQ(draw().count(r, [](Color k) { return k != rgb(255, 255, 255); }), 0);
  s.label.setTransparent(true);
  EXPECT_EQ(draw().at(125, 65), kBlue) << "transparent: the band shows through";
}

TEST_F(RenderTest, SelectedOptionHasTheDotAndChildrenAreClippedToTheirFrame) {
  // option box: 12 px at the left of the option, centred in its height
  const QPoint dot1(10 + 10 + 6, 80 + 20 + 4 + 6), dot2(10 + 10 + 6, 80 + 45 + 4 + 6);
  Client c = draw();
  // The dots come to (26, 110) and (26, 135): frame corner, option corner, then the middle of a
  // 12-pixel box that starts 4 pixels down in a height of 20.
  EXPECT_EQ(c.at(dot1.x(), dot1.y()), rgb(0, 0, 0));
  EXPECT_EQ(c.at(dot2.x(), dot2.y()), rgb(255, 255, 255));
  // Choosing opt2 must also clear opt1, since both are children of the same frame.
  s.opt2.setValue(true);
  c = draw();
  EXPECT_EQ(c.at(dot1.x(), dot1.y()), rgb(255, 255, 255));
  EXPECT_EQ(c.at(dot2.x(), dot2.y()), rgb(0, 0, 0));

  // an option sticking out of its frame is cut at the frame's edge
  s.opt2.setBackColor(rgb(255, 0, 0));
  // The option now spans client columns 110 to 229, while the frame's last column is 159. Past
  // that edge the green band of rows 100 to 199 must show.
  s.opt2.move(100 * T, 45 * T, 120 * T, 20 * T);
  c = draw();
  EXPECT_EQ(c.at(156, 143), rgb(255, 0, 0));
  EXPECT_EQ(c.at(165, 130), kGreen);
}

// A frame's caption stands in a gap of its line. A frame that lets its page
// show through shows the page behind its caption too: the caption
// interrupts the line and nothing else.
TEST_F(RenderTest, AFramesCaptionInterruptsItsLineOnly) {
  const Color shadow = rgb(128, 128, 128);
  // Rows of the frame's top line and its caption (the frame's top is at 80),
  // columns under the caption "Choix" (from 18) and beside it.
  const QRect sousTitre(20, 80, 16, 16), avant(11, 80, 5, 16), apres(100, 80, 50, 16);
  for (const bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    s.frame.setTransparent(transparent);
    const Client c = draw();
    EXPECT_EQ(c.count(sousTitre, [&](Color k) { return k == shadow; }), 0) << "the line stops at the caption";
    EXPECT_GT(c.count(avant, [&](Color k) { return k == shadow; }), 0) << "the line before the caption";
    EXPECT_GT(c.count(apres, [&](Color k) { return k == shadow; }), 0) << "the line after the caption";
    // The strip has 16 x 16 = 256 pixels and the letters take some of them, so more than 100 of
    // plain background is enough. The page is blue here because rows 80 to 95 lie in the first
    // band.
    const int fond = c.count(sousTitre, [](Color k) { return k == kFace; });
    const int page = c.count(sousTitre, [](Color k) { return k == kBlue; });
    if (transparent) {
      EXPECT_EQ(fond, 0) << "no patch of the frame's colour";
      EXPECT_GT(page, 100) << "the page behind the caption";
    } else {
      EXPECT_GT(fond, 100);
      EXPECT_EQ(page, 0);
    }
  }
}

TEST_F(RenderTest, WindowedControlsLieAboveLabelsWhateverTheirOrder) {
  auto& late = s.form.add<Label>("lblTard");
  // Exactly over the OK button and added after it, yet the button is expected on top, both in the
  // drawing and for the pointer.
  late.move(10 * T, 10 * T, 80 * T, 30 * T);
  late.setBackColor(rgb(255, 0, 0));
  EXPECT_EQ(draw().at(14, 14), kFace);
  EXPECT_EQ(ui_qt::controlAt(s.form, {14, 14}), &s.ok);
}

TEST_F(RenderTest, TextBoxShowsPasswordCharactersAndCaretOnlyWithFocus) {
  s.text.setText("abc");
  // Starts 4 pixels inside the text box, (200, 90) 100x25, so that its border is not counted as
  // text.
  const QRect inside(204, 94, 92, 17);
  const int plain = draw().count(inside, dark);
  EXPECT_GT(plain, 0);
  s.text.setPasswordChar("*");
  const int stars = draw().count(inside, dark);
  EXPECT_GT(stars, 0);
  EXPECT_NE(stars, plain);
  s.text.setText("");
  EXPECT_EQ(draw().count(inside, dark), 0);
  s.form.show();
  s.text.setFocus();
  // No text is left in the box, so the dark pixels counted now are the caret's.
  EXPECT_GT(draw().count(inside, dark), 8) << "caret";
}

TEST_F(RenderTest, ShapesAndLinesUseTheirColours) {
  auto& box = s.form.add<Shape>("shpCadre");
  // Covers (180, 130) to (219, 169) on the green band, clear of the other controls: (200, 150) is
  // its middle and (180, 150) its left edge.
  box.move(180 * T, 130 * T, 40 * T, 40 * T);
  box.setFillStyle(0);
  box.setFillColor(rgb(255, 0, 255));
  box.setBorderColor(rgb(0, 0, 0));
  auto& line = s.form.add<Line>("linTrait");
  line.setEnds(240 * T, 140 * T, 300 * T, 140 * T);
  line.setBorderColor(rgb(255, 0, 0));
  Client c = draw();
  EXPECT_EQ(c.at(200, 150), rgb(255, 0, 255));
  EXPECT_EQ(c.at(180, 150), rgb(0, 0, 0));
  EXPECT_EQ(c.at(270, 140), rgb(255, 0, 0));
  box.setShape(kCircle);
  c = draw();
  EXPECT_EQ(c.at(200, 150), rgb(255, 0, 255));
  // This pixel is about 27 away from the centre (200, 150) and the circle's radius is 20, so the
  // band shows.
  EXPECT_EQ(c.at(181, 131), kGreen) << "outside the circle";
  EXPECT_EQ(ui_qt::controlAt(s.form, {200, 150}), nullptr) << "shapes take no clicks";
}

TEST_F(RenderTest, SelfDrawingControlShowsItsBitmap) {
  auto bmp = Bitmap::create(PixelFormat::Rgb24, 4, 3);
  ASSERT_TRUE(bmp);
  bmp->fillAll(0x102030);
  // The last pixel of the 4 x 3 bitmap: swapped axes or a wrong row length in the conversion would
  // put it elsewhere.
  bmp->fillRect({3, 2, 1, 1}, 0xFF0000);
  const QImage img = ui_qt::toImage(*bmp);
  ASSERT_EQ(img.size(), QSize(4, 3));
  // The mask drops the alpha byte that QImage::pixel() returns above the colour.
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(img.pixel(3, 2) & 0xFFFFFF, 0xFF0000u);

  auto mask = Bitmap::create(PixelFormat::Mono1, 2, 1);
  mask->row(0)[1] = 1;
  const QImage m = ui_qt::toImage(*mask);
  EXPECT_EQ(m.pixel(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(m.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);

  QImage out(10, 10, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  ui_qt::drawSurface(p, *bmp, QRect(5, 5, 2, 2));  // clipped to its place
  p.end();
  EXPECT_EQ(out.pixel(5, 5) & 0xFFFFFF, 0x102030u);
  EXPECT_EQ(out.pixel(7, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(RenderTest, TabPageShowsItsPictureAtItsCornerUnderItsControls) {
  // Deletes the folder and the picture when it goes out of scope, so it has to outlive the
  // drawing.
  QTemporaryDir dir;
  QImage fond(6, 4, QImage::Format_RGB32);
  fond.fill(QColor(255, 0, 0));
  const QString chemin = dir.filePath("fond.png");
  ASSERT_TRUE(fond.save(chemin));
  auto& page = s.form.add<TabPage>("TabControlPage");
  // Covers (100, 150) to (139, 179) and, being added later, lies over the bottom of the sample
  // frame. The 6 x 4 picture takes (100, 150) to (105, 153).
  page.move(100 * T, 150 * T, 40 * T, 30 * T);
  page.setBackColor(rgb(0, 0, 255));
  page.setPicture({chemin.toStdString(), 6, 4});
  auto& dedans = s.form.add<Label>(&page, "Dedans");
  // Relative to the page: the label covers (120, 170) to (129, 174), so (130, 160) below is bare
  // page.
  dedans.move(20 * T, 20 * T, 10 * T, 5 * T);
  dedans.setBackColor(rgb(0, 255, 0));
  const Client c = draw();
  EXPECT_EQ(c.at(100, 150), rgb(255, 0, 0)) << "the picture at the corner, no border";
  EXPECT_EQ(c.at(105, 153), rgb(255, 0, 0));
  EXPECT_EQ(c.at(107, 155), rgb(0, 0, 255)) << "past the picture, the back colour";
  EXPECT_EQ(c.at(122, 172), rgb(0, 255, 0)) << "its controls on top";
  EXPECT_EQ(ui_qt::controlAt(s.form, {130, 160}), &page) << "it takes the pointer over its background";
}

TEST(FontMapping, WindowsNamesBecomeLiberationFamilies) {
  struct Case {
    const char* windows;
    const char* family;
  };
  // The lookup ignores case, as "arial" shows, and Wingdings takes the sans family too.
  for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"arial", "Liberation Sans"},
                        Case{"Tahoma", "Liberation Sans"}, Case{"Verdana", "Liberation Sans"},
                        Case{"Microsoft Sans Serif", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                        Case{"Courier New", "Liberation Mono"}, Case{"Wingdings", "Liberation Sans"},
                        Case{"", "Liberation Sans"}})
    EXPECT_EQ(ui_qt::fontFamilyFor(c.windows).toStdString(), c.family) << c.windows;

  // This test has no fixture, and Qt wants its application object before fonts are used.
  application();
  Font f;
  f.size = 8.25;
  // Points become pixels at 96 to the inch: 8.25 x 96 / 72 = 11, and 12 points make 16.
  EXPECT_EQ(ui_qt::qfont(f).pixelSize(), 11);
  f.size = 12;
  f.bold = true;
  f.underline = true;
  const QFont q = ui_qt::qfont(f);
  EXPECT_EQ(q.pixelSize(), 16);
  EXPECT_TRUE(q.bold());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.italic());
}

}  // namespace
}  // namespace uiqt_test
