#pragma once
// The control model: forms and the controls the screens use, with the
// toolkit's semantics. Sizes and places are in twips. A write from code that
// changes a value runs the control's handler at once, nested, before the
// writer goes on; an operator's action goes through the functions of
// operator.h, which also check that the control can take it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Form;
class Variables;  // variables.h

using Color = std::uint32_t;  // &HBBGGRR, or a system colour &H800000nn
constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
// The colour a system colour stands for (a plain colour is returned as is).
Color resolveColor(Color c);
namespace syscolor {
constexpr Color kWindowText = 0x80000008;
constexpr Color kButtonFace = 0x8000000F;
constexpr Color kButtonText = 0x80000012;
constexpr Color kWindowBackground = 0x80000005;
constexpr Color kGrayText = 0x80000011;
constexpr Color kHighlight = 0x8000000D;
constexpr Color kHighlightText = 0x8000000E;
constexpr Color kWindowFrame = 0x80000006;
constexpr Color kButtonShadow = 0x80000010;
}  // namespace syscolor

constexpr double kTwipsPerPixel = 15.0;

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

inline Font makeFont(const char* name, double size, bool bold = false, bool italic = false) {
  Font f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  return f;
}

// A picture loaded from a file at run time; empty when none.
struct Picture {
  std::string hostPath;  // where the front end finds the image
  int widthPx = 0;
  int heightPx = 0;
  bool empty() const { return hostPath.empty(); }
};
// LoadPicture: 53 when the file is missing, 481 when it is not a picture;
// an empty path gives the empty picture.
Picture loadPicture(const std::string& winPath);

enum class Kind {
  Form, Label, TextBox, CommandButton, OptionButton, CheckBox, Frame, Image, PictureBox,
  HScrollBar, VScrollBar, Timer, Shape, Line, ListBox, ComboBox, DriveListBox, DirListBox,
  Grid, TabPage, AnimatedPicture, Custom, Menu,
};

class Bitmap;  // bitmap.h

// Controls of these kinds take the focus when clicked or tabbed to.
bool takesFocus(Kind k);

enum MousePointer : int { kPointerDefault = 0, kPointerArrow = 1, kPointerHourglass = 11, kPointerCustom = 99 };

enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

class Control {
 public:
  Control(Kind kind, std::string name, int index);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 outside a control array
  Form* form() const { return form_; }
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }
  virtual bool isContainer() const { return false; }
  // What a control that draws itself shows (in pixels, at its place), or null.
  virtual const Bitmap* drawnSurface() const { return nullptr; }

  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  void setLeft(double v);
  void setTop(double v);
  void setWidth(double v);
  void setHeight(double v);
  void move(double left, double top, double width, double height);
  void move(double left, double top) { move(left, top, width_, height_); }
  // Place on the form's surface (sum of the containers' offsets).
  double formLeft() const;
  double formTop() const;

  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  // Shown on screen: itself and every container visible, the form shown.
  bool shown() const;
  // Can take the operator's actions: shown, and itself and every container enabled.
  bool usable() const;

  const Font& font() const { return font_; }
  Font& mutableFont();
  void setFont(const Font& f);
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p) { mousePointer_ = p; touch(); }
  const std::string& mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const std::string& hostPath) { mouseIcon_ = hostPath; touch(); }
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(const std::string& t) { toolTip_ = t; touch(); }
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool v) { tabStop_ = v; }

  void zOrder(int position = 0);  // 0 brings to front, 1 sends to back
  void setFocus();
  bool hasFocus() const;

  // Handlers: set once by the screen that owns the control.
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(int button, int shift, double x, double y)> onMouseDown;
  std::function<void(int button, int shift, double x, double y)> onMouseUp;
  std::function<void(int button, int shift, double x, double y)> onMouseMove;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int& keyCode, int shift)> onKeyDown;
  std::function<void(int& keyCode, int shift)> onKeyUp;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;

  // Runs a handler if it is set (a null handler does nothing).
  static void fire(const std::function<void()>& h) {
    if (h) h();
  }

 protected:
  void touch();  // something the screen shows has changed

 private:
  friend class Form;
  Kind kind_;
  std::string name_;
  int index_;
  Form* form_ = nullptr;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  double left_ = 0, top_ = 0, width_ = 1200, height_ = 495;
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = true;
  Font font_;
  Color foreColor_ = syscolor::kButtonText;
  Color backColor_ = syscolor::kButtonFace;
  int mousePointer_ = kPointerDefault;
  std::string mouseIcon_;
  std::string tag_;
  std::string toolTip_;
};

// ---- Simple controls -----------------------------------------------------------

enum Alignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

class Label : public Control {
 public:
  Label(std::string name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  int alignment() const { return alignment_; }
  void setAlignment(int a) { alignment_ = a; touch(); }
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v) { autoSize_ = v; touch(); }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v) { wordWrap_ = v; touch(); }
  bool transparent() const { return transparent_; }  // BackStyle 0
  void setTransparent(bool v) { transparent_ = v; touch(); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { borderStyle_ = v; touch(); }

 private:
  std::string caption_;
  int alignment_ = kAlignLeft;
  bool autoSize_ = false;
  bool wordWrap_ = true;
  bool transparent_ = false;
  int borderStyle_ = 0;
};

class TextBox : public Control {
 public:
  TextBox(std::string name, int index = -1);
  const std::string& text() const { return text_; }
  // Runs the Change handler when the text changes.
  void setText(const std::string& t);
  int maxLength() const { return maxLength_; }  // 0 = no limit (in characters)
  void setMaxLength(int n) { maxLength_ = n; }
  bool locked() const { return locked_; }
  void setLocked(bool v) { locked_ = v; }
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool v) { multiLine_ = v; touch(); }
  const std::string& passwordChar() const { return passwordChar_; }
  void setPasswordChar(const std::string& c) { passwordChar_ = c; touch(); }
  int alignment() const { return alignment_; }
  void setAlignment(int a) { alignment_ = a; touch(); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { borderStyle_ = v; touch(); }
  // Caret, in characters.
  int selStart() const { return selStart_; }
  void setSelStart(int s);

  std::function<void()> onChange;

 private:
  std::string text_;
  int maxLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  std::string passwordChar_;
  int alignment_ = kAlignLeft;
  int borderStyle_ = 1;
  int selStart_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(std::string name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  // From code: the toolkit's "Value = True" runs the click.
  void click() { fire(onClick); }

 private:
  std::string caption_;
  Picture picture_;
};

class OptionButton : public Control {
 public:
  OptionButton(std::string name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  bool value() const { return value_; }
  // Selecting clears the other option buttons of the same container and runs
  // the click at once when it was not selected; clearing runs nothing.
  void setValue(bool v);
  int alignment() const { return alignment_; }
  void setAlignment(int a) { alignment_ = a; touch(); }
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool transparent() const { return transparent_; }
  void setTransparent(bool v) { transparent_ = v; touch(); }

 private:
  std::string caption_;
  bool value_ = false;
  int alignment_ = kAlignLeft;
  Picture picture_;
  bool transparent_ = false;
};

enum CheckValue : int { kUnchecked = 0, kChecked = 1, kGrayed = 2 };

class CheckBox : public Control {
 public:
  CheckBox(std::string name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  int value() const { return value_; }
  // Runs the click when the value changes.
  void setValue(int v);
  int alignment() const { return alignment_; }
  void setAlignment(int a) { alignment_ = a; touch(); }
  bool transparent() const { return transparent_; }
  void setTransparent(bool v) { transparent_ = v; touch(); }

 private:
  std::string caption_;
  int value_ = kUnchecked;
  int alignment_ = kAlignLeft;
  bool transparent_ = false;
};

// Frame, group box, tab page: containers with a caption.
class Frame : public Control {
 public:
  Frame(std::string name, int index = -1, Kind kind = Kind::Frame);
  bool isContainer() const override { return true; }
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { borderStyle_ = v; touch(); }
  bool transparent() const { return transparent_; }
  void setTransparent(bool v) { transparent_ = v; touch(); }

 private:
  std::string caption_;
  int borderStyle_ = 1;
  bool transparent_ = false;
};

// The bought kit's tab page, used as a screen's backdrop: a container
// without a border that shows its background picture at its top left.
class TabPage : public Frame {
 public:
  TabPage(std::string name, int index = -1);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);

 private:
  Picture picture_;
};

class Image : public Control {
 public:
  Image(std::string name, int index = -1);
  const Picture& picture() const { return picture_; }
  // Without Stretch the image takes the picture's size.
  void setPicture(const Picture& p);
  bool stretch() const { return stretch_; }
  void setStretch(bool v) { stretch_ = v; touch(); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { borderStyle_ = v; touch(); }

 private:
  Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

class PictureBox : public Control {
 public:
  PictureBox(std::string name, int index = -1);
  bool isContainer() const override { return true; }
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v) { autoSize_ = v; touch(); }
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v) { borderStyle_ = v; touch(); }

 private:
  Picture picture_;
  bool autoSize_ = false;
  int borderStyle_ = 1;
};

class ScrollBar : public Control {
 public:
  ScrollBar(std::string name, bool horizontal, int index = -1);
  bool horizontal() const { return horizontal_; }
  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  int smallChange() const { return smallChange_; }
  int largeChange() const { return largeChange_; }
  void setMin(int v);
  void setMax(int v);
  // Runs the change handler when the value changes; 380 outside min..max.
  void setValue(int v);
  void setSmallChange(int v) { smallChange_ = v; }
  void setLargeChange(int v) { largeChange_ = v; }

  std::function<void()> onChange;
  std::function<void()> onScroll;

 private:
  bool horizontal_;
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
};

class Timer : public Control {
 public:
  Timer(std::string name, int index = -1);
  ~Timer() override;
  int interval() const { return interval_; }  // ms; 0 = off
  void setInterval(int ms);
  bool timerEnabled() const { return enabled(); }
  void setTimerEnabled(bool v);
  std::function<void()> onTimer;

  // Used by the runtime's timer list.
  std::int64_t dueMs() const { return due_; }
  bool armed() const;
  void fireIfDue(std::int64_t nowMs);

 private:
  void rearm();
  int interval_ = 0;
  std::int64_t due_ = 0;
  bool running_ = false;
};

enum ShapeKind : int { kRectangle = 0, kSquare = 1, kOval = 2, kCircle = 3, kRoundedRectangle = 4, kRoundedSquare = 5 };

class Shape : public Control {
 public:
  Shape(std::string name, int index = -1);
  int shape() const { return shape_; }
  void setShape(int s) { shape_ = s; touch(); }
  int fillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
  void setFillStyle(int s) { fillStyle_ = s; touch(); }
  Color fillColor() const { return fillColor_; }
  void setFillColor(Color c) { fillColor_ = c; touch(); }
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c) { borderColor_ = c; touch(); }
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w) { borderWidth_ = w; touch(); }
  int borderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid
  void setBorderStyle(int s) { borderStyle_ = s; touch(); }
  bool opaque() const { return opaque_; }  // BackStyle 1
  void setOpaque(bool v) { opaque_ = v; touch(); }

 private:
  int shape_ = kRectangle;
  int fillStyle_ = 1;
  Color fillColor_ = 0;
  Color borderColor_ = syscolor::kWindowText;
  int borderWidth_ = 1;
  int borderStyle_ = 1;
  bool opaque_ = false;
};

class Line : public Control {
 public:
  Line(std::string name, int index = -1);
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  void setEnds(double x1, double y1, double x2, double y2);
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c) { borderColor_ = c; touch(); }
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int w) { borderWidth_ = w; touch(); }

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color borderColor_ = syscolor::kWindowText;
  int borderWidth_ = 1;
};

class ListBox : public Control {
 public:
  ListBox(std::string name, int index = -1, Kind kind = Kind::ListBox);
  int listCount() const { return static_cast<int>(items_.size()); }
  const std::string& list(int i) const;
  void setList(int i, const std::string& text);
  void addItem(const std::string& text, int at = -1);
  void removeItem(int i);
  void clear();
  int itemData(int i) const;
  void setItemData(int i, int v);
  int listIndex() const { return listIndex_; }
  // Runs the click when the selection changes; 380 outside -1..count-1.
  virtual void setListIndex(int i);
  int topIndex() const { return topIndex_; }
  void setTopIndex(int i) { topIndex_ = i; touch(); }
  std::string text() const;  // the selected item's text

 protected:
  struct Item {
    std::string text;
    int data = 0;
  };
  std::vector<Item> items_;
  int listIndex_ = -1;
  int topIndex_ = 0;
};

class ComboBox : public ListBox {
 public:
  ComboBox(std::string name, int index = -1);
  const std::string& text() const { return text_; }
  void setText(const std::string& t);  // runs the change handler when it changes
  void setListIndex(int i) override;   // also sets the text
  int style() const { return style_; }  // 0 drop-down combo, 2 drop-down list
  void setStyle(int s) { style_ = s; }
  std::function<void()> onChange;

 private:
  std::string text_;
  int style_ = 0;
};

// The drives of the drive map ("c:"); choosing one runs the change handler.
class DriveListBox : public ListBox {
 public:
  DriveListBox(std::string name, int index = -1);
  const std::string& drive() const { return drive_; }
  // Takes a drive by its letter ("d:", "D:\\" ...); 68 when no such drive is
  // mapped. Runs the change handler when the drive changes.
  void setDrive(const std::string& d);
  void setListIndex(int i) override;
  // Lists the mapped drives again.
  void refresh();
  std::function<void()> onChange;

 private:
  std::string drive_;
};

// The folders of a folder: the list shows the subfolders of the current
// path; opening one makes it the path and runs the change handler.
class DirListBox : public ListBox {
 public:
  DirListBox(std::string name, int index = -1);
  const std::string& path() const { return path_; }
  // 76 when it is not a folder; runs the change handler when it changes.
  void setPath(const std::string& winPath);
  // Opens the entry of the list: ".." goes to the parent folder.
  void openItem(int i);
  void refresh();
  std::function<void()> onChange;

 private:
  std::string path_;
};

// A grid of text cells; the first fixedRows rows and fixedCols columns are
// headers.
class Grid : public Control {
 public:
  Grid(std::string name, int index = -1);
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  void setRows(int n);
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);
  // 381 outside the grid.
  const std::string& textMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const std::string& text);
  double colWidth(int col) const;  // twips; -1 = the default width
  void setColWidth(int col, double twips);
  // How the texts of a column stand in their cells, its headers' included
  // (an Alignment; left until set).
  int colAlignment(int col) const;
  void setColAlignment(int col, int alignment);
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double twips) { rowHeight_ = twips; touch(); }
  // One row's height (RowHeight(row)): the default until set; 381 outside.
  double rowHeight(int row) const;
  void setRowHeight(int row, double twips);
  // The row shown at `y` twips from the grid's top (fixed rows, then the rows
  // from topRow), or -1 below the last one.
  int rowAt(double y) const;
  int row() const { return row_; }
  int col() const { return col_; }
  void setRow(int r);
  void setCol(int c);
  int topRow() const { return topRow_; }
  void setTopRow(int r);
  // The current cell's text.
  const std::string& text() const { return textMatrix(row_, col_); }
  void setText(const std::string& t) { setTextMatrix(row_, col_, t); }
  void clear();

 private:
  void resize();
  std::size_t column(int col) const;  // 381 outside the grid
  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, topRow_ = 1;
  double rowHeight_ = 240;
  std::vector<std::string> cells_;
  std::vector<double> colWidths_;
  std::vector<int> colAlignments_;
  std::vector<double> rowHeights_;  // -1 = the default
};

// An entry of the form's menu bar, which lies between the title bar and the
// client area while the form has a visible entry; the operator's click on
// the entry runs its Click.
class Menu : public Control {
 public:
  Menu(std::string name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);

 private:
  std::string caption_;
};

// ---- Forms ---------------------------------------------------------------------

enum BorderStyle : int { kBorderNone = 0, kBorderFixedSingle = 1, kBorderSizable = 2, kBorderFixedDialog = 3 };

// A horizontal band of one colour painted on a form's background, in the
// form's scale units (rows y0 .. y1 inclusive, x from 0 to width).
struct BackgroundBand {
  double y0 = 0, y1 = 0, width = 0;
  Color color = 0;
};

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  bool isContainer() const override { return true; }

  // Creates a control owned by the form, in `parent` (the form itself by
  // default). Controls created later lie above earlier ones.
  template <class T, class... Args>
  T& add(Control* parent, std::string name, Args&&... args) {
    auto c = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
    T& ref = *c;
    adopt(std::move(c), parent ? parent : this);
    return ref;
  }
  template <class T, class... Args>
  T& add(std::string name, Args&&... args) {
    return add<T>(static_cast<Control*>(nullptr), std::move(name), std::forward<Args>(args)...);
  }
  // Every control in z-order, bottom first (containers before their children).
  std::vector<Control*> allControls() const;
  // Every control in the order it was created: the order of the Tab key.
  std::vector<Control*> tabOrder() const;
  Control* find(const std::string& name, int index = -1) const;
  // Reparents a control into another container of the same form.
  void setContainer(Control& c, Control& newParent);

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& c);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int b);
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool v);
  bool showInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool v) { showInTaskbar_ = v; }
  bool movable() const { return movable_; }
  void setMovable(bool v) { movable_ = v; }
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool v) { keyPreview_ = v; }
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);

  // The size a screen's layout gives: the client area, as the toolkit's
  // design files keep it. The window is that size with its frame, title bar
  // and menu bar around it, and grows or shrinks with them. A size set
  // afterwards (Width, Height, move) is the outer size with the frame the
  // window has then; the client area it leaves is kept the same way.
  void setClientSize(double width, double height);
  // The inner drawing area in twips (ScaleWidth, ScaleHeight).
  double scaleWidth() const;
  double scaleHeight() const;
  // The outer size less the inner one: border, title bar and menu bar.
  double nonClientWidth() const;
  double nonClientHeight() const;
  // The menu bar's height (0 without a visible menu entry) and its entries.
  double menuBarHeight() const;
  std::vector<Menu*> menuBar() const;

  // Background drawing (AutoRedraw): bands of colour, cleared by cls().
  const std::vector<BackgroundBand>& bands() const { return bands_; }
  void addBand(const BackgroundBand& b);
  void cls();

  // Life cycle. Accessing a form loads it: load() runs the load handler once.
  // A load handler that unloads its form refuses to open it: show() and
  // showModal() then return at once without showing anything.
  bool loaded() const { return loaded_; }
  void load();
  void show();       // modeless
  void showModal();  // returns when the form is hidden or unloaded
  void hide();
  void unload();
  bool isShown() const { return shown_; }
  bool isModal() const { return modal_; }
  Control* activeControl() const { return active_; }

  // A close request from the window manager (or Escape). The screens are left
  // only the ways they give, so by default the request is ignored.
  std::function<void()> onCloseRequest;
  std::function<void()> onLoad;
  std::function<void()> onActivate;
  std::function<void()> onUnload;
  std::function<void()> onPaint;

  // The form's public variables, named to a visitor (the snapshot shows them
  // as Form.Name while the form is loaded).
  virtual void variablesPubliques(Variables&) {}

  // Repaint bookkeeping for the front end.
  std::uint64_t revision() const { return revision_; }
  void markChanged() { ++revision_; }

 private:
  friend class Control;
  void adopt(std::unique_ptr<Control> c, Control* parent);
  void collect(const Control* c, std::vector<Control*>& out) const;
  // The outer size follows the frame around the client size kept.
  void fitFrame();
  // The client size kept since the layout gave one (none for a form whose
  // size was only ever set as its outer size).
  std::optional<double> clientWidth_, clientHeight_;
  std::vector<std::unique_ptr<Control>> owned_;
  std::string caption_;
  int borderStyle_ = kBorderSizable;
  bool controlBox_ = true;
  bool showInTaskbar_ = true;
  bool movable_ = true;
  bool keyPreview_ = false;
  Picture picture_;
  std::vector<BackgroundBand> bands_;
  bool loaded_ = false;
  bool loading_ = false;
  bool shown_ = false;
  bool modal_ = false;
  Control* active_ = nullptr;
  std::uint64_t revision_ = 0;
};

// The forms loaded now, in the order they were loaded.
const std::vector<Form*>& loadedForms();

}  // namespace platform
