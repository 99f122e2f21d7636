// JwwGaibu: the exchange with the host CAD program through JWC_TEMP.TXT.
//
// One TJGdata models one external-transform exchange: what the host wrote
// (header settings, layers, current attributes, indicated points, entities in
// file order), the running attribute state shared by reader, writer and
// appending, and the output buffer of drawing commands written back at the end.
//
// A run: construct; OpenTempFile(path); S_Init(); attribute and drawing
// commands (S_...), entities appended by program (A_...) and their
// re-emission; SaveTempFile(path). jwwgaibu::ExchangeFilePath() in
// exchange/JwwTool.h gives the path the host uses.
//
// Numbers are the host's own: coordinates and lengths in drawing units,
// angles in degrees counter-clockwise from the x axis. The library neither
// converts nor range-tests them. Colours and line types are host numbers
// (see S_Col); RGB values are packed r + 256 * g + 65536 * b (MakeRGB).
// Figures too small to draw are dropped without a trace, by the writer and
// by appending alike: two points closer than 1e-10 in both coordinates are
// one point, and a radius, factor or direction of at most 1e-10 is zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One indicated point of the host ("hp" line).
struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  // 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// Entry of the entity order index: entity `no` of the array of kind `yn`.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

struct TJwwEntAttr {
  int32_t IPNo = 0;  // indicated point the entity is tied to ("hhp"), 0 none
  int32_t LGrp = 0;  // 0 to 15
  int32_t Lay = 0;   // 0 to 15 within the group
  int32_t Col = 0;   // host colour; 10: a solid's colour is its RGB `Color`
  int32_t Ltp = 0;   // host line type
  int32_t Wid = 0;
  int32_t Attr = 0;  // 1 "z1", 2 "z2", 4 "z3", 8 "z4", 16 "z5"
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // polyline ("pl" group) number, 0 for a loose line
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

// Arc or elliptic arc: start and end angle `sa`, `ea`; flatness `he`, the
// ratio of the second axis to the radius `cr` (1 for a circular arc); tilt
// `ka`, the angle of the axis of `cr`.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

// A text at (x1, y1) running in the direction of the vector (x2, y2).
struct TJwwEntText {
  TJwwEntAttr att;  // att.Col is the text colour
  int32_t no = 0;  // 0 "ch", 1 "cv", 2 "cs", 3 "cr", 4 "co", 5 "cp", 6 "ct", 7 "ck", 8 "cz", 9 "c2"
  int32_t cc = 0;  // text option 0 to 8 (S_Mbs)
  int32_t cn = 0;  // 1 to 10: an entry of Mojisyu; otherwise explicit sizes
  double mw = 0.0, mh = 0.0, md = 0.0;  // character width, height, spacing
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string fo;
  std::u16string st;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;                                  // att.Col is the point colour, as for points
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;  // position, size factor, angle
  int32_t cod = 0;                                  // mark code -7 to 11
};

// Layer and flags come from `att`, colour, line type and width from `lin`,
// the text settings from `txt`.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;  // RGB of the solid colour
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

// Circular solids: centre, radius, flatness and tilt as for arcs, then two
// angles; `fl` is the code of S_SolidC / S_SolidD, `ri` the inner radius.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

// One polyline segment held for output.
struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// One of the host's ten text kinds.
struct TJwwMojisyu {
  double W = 3.0;
  double H = 3.0;
  double D = 0.0;
  int32_t C = 2;
};

// Entity kinds, the `yn` of TJwwEntNo.
enum : int32_t {
  kEntLine = 1,
  kEntCircle = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPnt = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlk = 8,
  kEntSld2 = 9,
  kEntSld3 = 10,
  kEntSld4 = 11,
  kEntSldC = 12,
  kEntSldE = 13,
  kEntSldO = 14,
  kEntSldG = 15,
};

namespace jwwgaibu {

// The values S_EntAll and S_EntAllp write in place of every entity's own,
// by name: `d.S_EntAllp(jwwgaibu::Overrides{.colour = 7})`. -1 keeps each
// entity's own value; for the layer group and the layer so does anything
// outside 0 to 15. The comments name the positional parameter each stands for.
struct Overrides {
  int32_t group = -1;       // a1: layer group
  int32_t layer = -1;       // a2: layer
  int32_t colour = -1;      // a3: line colour, or the point colour of points and marks
  int32_t lineType = -1;    // a4: line type of lines, circles, arcs and dimensions
  int32_t width = -1;       // a5: line width
  int32_t textColour = -1;  // a6: text colour of texts and dimensions
  int32_t textOption = -1;  // a7: the text option sent by S_Mbs
  int32_t solidRgb = -1;    // a8: RGB of solids, used only when colour is 10
};

// The `mode` of S_Col, S_Ltp, S_PCol, S_Mjs and their A_ twins: a host
// number passed on as it is, or a position in the caller's list, converted.
// The plain integers 0 and 1 mean the same.
enum Numbering : int32_t {
  kHostNumber = 0,
  kListPosition = 1,
};

// The `no` of S_Text and A_Text, by the command word it sends; the plain
// integers 0 to 9 mean the same.
enum TextCommand : int32_t {
  kTextCh = 0,
  kTextCv = 1,
  kTextCs = 2,
  kTextCr = 3,
  kTextCo = 4,
  kTextCp = 5,
  kTextCt = 6,
  kTextCk = 7,
  kTextCz = 8,
  kTextC2 = 9,
};

// The text kind of S_Mjs and A_Mjs by name:
// `d.S_Mjs(jwwgaibu::TextKind{.kind = 3})` takes entry 3 of Mojisyu,
// `d.S_Mjs(jwwgaibu::TextKind{.width = 5, .height = 5, .colour = 2})` the
// sizes given. The comments name the positional parameter each stands for.
struct TextKind {
  int32_t kind = 0;              // mjs: 1 to 10 an entry of Mojisyu, 0 the sizes below
  double width = 0.0;            // mw
  double height = 0.0;           // mh
  double spacing = 0.0;          // md
  int32_t colour = 1;            // col: the text colour
  Numbering mode = kHostNumber;  // mode: how `colour` is numbered
};
}  // namespace jwwgaibu

class TJGdata {
 private:
  // Running attribute state: while reading, the attributes in force at the
  // current line; while writing, the attributes last sent (a true flag forces
  // the next send); while appending, the attributes of appended entities.
  // Construction gives them their starting values, in DataInit and S_Init.
  bool w_FlgLGrp;
  bool w_FlgLay;
  bool w_FlgCol;
  bool w_FlgLtp;
  bool w_FlgWid;
  bool w_FlgMjs;
  bool w_FlgMbs;
  bool w_FlgFont;
  bool w_FlgPCol;
  bool w_FlgSCol;
  int32_t w_IPNo;
  int32_t w_LGrp;
  int32_t w_Lay;
  int32_t w_Col;
  int32_t w_Ltp;
  int32_t w_Wid;
  int32_t w_Mjs;
  double w_MjsW;
  double w_MjsH;
  double w_MjsD;
  int32_t w_MjsC;
  int32_t w_Mbs;
  std::u16string w_Font;
  int32_t w_Attr;
  int32_t w_CrvNo;
  bool w_CrvFl;
  bool w_DimFl;
  int32_t w_PtCol;
  int32_t w_SlCol;
  // Re-emission ran since S_Init: the held block references, which it never
  // writes, are missing from the answer.
  bool w_Reemitted;
  // The line of the file each read block reference came from (0 unknown),
  // by index into EntBlk.
  std::vector<size_t> w_BlkLine;

 public:
  // Header values.
  bool MojiCode = false;     // the exchange file was UTF-8 with its mark; the answer is too
  double Jikukaku = 0.0;     // axis angle of the drawing
  std::u16string ZumenFile;  // the host's drawing file
  std::array<double, 16> LGrpScale{};  // scale of each layer group
  double ZumenXsize = 1189.0;          // sheet size
  double ZumenYsize = 841.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // entries 1 to 10; slot 0 unused
  std::array<int32_t, 357> RGB{};         // slots 1 to 356; slot 0 unused; DataInit keeps them
  bool Zusun = false;                     // the file held "bz"; re-emission writes it first
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;

  // Attributes current in the host, from the first line naming each. A tool
  // that draws "where the user is" sends CurLGrp and CurLay first.
  int32_t CurLGrp = 0;
  int32_t CurLay = 0;
  int32_t CurCol = 1;
  int32_t CurLtp = 1;
  int32_t CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0;
  double CurMjsH = 2.0;
  double CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;

  // Indicated points, layer tables, flags.
  std::vector<TJwwIndPoint> IPoints;     // 100 slots; slot k is point k (1 to 99), if flg
  int32_t IPointN = 0;                   // "hp" lines read, repeats included
  bool WidF = false;                     // the file stated a width; only then does S_Wid write
  std::vector<int32_t> LGrpStat;         // 16
  std::vector<std::u16string> LGrpName;  // 16; see LayName
  std::vector<int32_t> LayStat;          // 256, index group * 16 + layer
  // 256, same index. A name the host wrote as a token of its own behind the
  // command word keeps the one blank before it: drop a leading U+0020 before
  // showing or comparing.
  std::vector<std::u16string> LayName;

  // Entity store. Each vector's size() is the chunked storage length; the
  // count beside it is the valid extent (or use the views further down).
  // EntNo/EntN give the order entities entered the model across all kinds.
  int32_t EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
  TJwwEntLine EntSunLine;  // the pending dimension line

  // Output.
  int32_t t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // exactly t_PLineN long

  // RGB of the colour and solid colour last chosen by the A_ setters.
  int32_t aCol = 0;
  int32_t aSCol = 0;

  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // Lifecycle and output buffer.
  void DataInit();  // every field to its default, except RGB
  void DataFree();  // releases the arrays; afterwards only DataInit or destruction
  // Discards every line sent so far (a run given up). The attribute state
  // stays: setters go on suppressing values sent into the discarded lines.
  void StopJwwGaibu();
  // Writes the output buffer to `fn`: UTF-8 with byte-order mark when the
  // exchange file was UTF-8 (MojiCode), else the ANSI code page; CR LF after
  // every line; the single line "hq" when nothing was sent. True when `fn`
  // holds the whole answer. False when it could not be written; `fn` is then
  // deleted, or left as it was where that fails too. Throws nothing.
  bool SaveTempFile(const std::u16string& fn);
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);  // a1 := a2
  // Call once after OpenTempFile and before the first output: reading leaves
  // the attribute state at the file's last values, and without S_Init the
  // first setters compare against them and may send nothing. Sets every
  // must-send flag and the output defaults, overwriting what the A_ setters
  // chose (all but A_Attr).
  void S_Init();
  // One raw line; an entry ending in a double quote is saved joined with the
  // entry after it.
  void SendMem(const std::u16string& s);

  // Reading. Adds to what the object holds (DataInit starts over); a missing
  // file leaves it as it is. True when the file was found and read.
  bool OpenTempFile(const std::u16string& fn);

  // Attribute output. The host draws every later command with the attributes
  // last sent. A setter sends its line only when the value differs from the
  // one last sent, or on its first call after S_Init. The A_ setters below
  // write the same state: once S_Col(3, 0) has sent its line, A_Col(5, 0)
  // then S_Col(5, 0) sends nothing.
  //
  // `mode` (jwwgaibu::kListPosition, 1): `col` / `ltp` is a position in the caller's list and is
  // converted; 0 is the host's current value (CurCol, CurLtp), 1 to 9 the
  // standard ones, colours 10 on the SXF colours 1, 2, ... (host 101 on),
  // line types 10 to 14 random lines 1 to 5 (host 11 to 15), 15 to 18 the
  // double-length types 1 to 4 (host 16 to 19), 19 on the SXF types 1, 2, ...
  // (host 31 on). Any other `mode` (jwwgaibu::kHostNumber, 0) passes a host number unchanged:
  // colours 1 to 9, 10 (solid colour, see S_SCol), 101 to 356; line types 1 to 9, 11 to 19, 31
  // to 62.
  void S_Comment(const std::u16string& s);  // "h#" + s, always
  void S_Area();                            // the area read from the file, back again
  void S_LGrp(int32_t lgrp);                // 0 to 15; when sent, the next S_Lay is sent too
  void S_Lay(int32_t lay);                  // 0 to 15
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  // Sends nothing at all unless the file stated a width (WidF); -1 is the
  // host's CurWid, values outside 0 to 30000 become 0.
  void S_Wid(int32_t wid);
  // Text kind `mjs` 1 to 10 takes its sizes from Mojisyu; 0 gives width,
  // height, spacing and text colour (`col`, `mode` as for S_Col) explicitly.
  // Other kinds fall back to the host's current one.
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mjs(const jwwgaibu::TextKind& k) {
    S_Mjs(k.kind, k.width, k.height, k.spacing, k.colour, k.mode);
  }
  void S_Mbs(int32_t mbs);                 // text option ("cc") 0 to 8; other values 0
  void S_Font(const std::u16string& fnt);  // empty or "<>": the host's CurFont
  void S_PCol(int32_t col, int32_t mode);  // colour of points and marks
  // Solid colour as a packed RGB value (out of 0 to 0xFFFFFF: 0), or as parts
  // 0 to 255 each; selects host colour 10 for the solids that follow.
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  // Flags z1 to z5 (bits 1, 2, 4, 8, 16) for the next entity only; sent on
  // every call, z4 left out when z5 is set.
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // Line, polyline, point and mark output. Drawing commands carry no
  // attributes; send those first.
  void S_Line(double x1, double y1, double x2, double y2);  // none for zero length
  // "pl" ... "#": the lines between form one polyline.
  void S_PLineStart();
  void S_PLineEnd();
  // Held segments: Set adds one (nothing sent); S_PLine sends them, in
  // brackets when two or more, and keeps them until S_PLineReset.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLine();
  void S_PLineReset();
  void S_Ten(double x, double y);  // a point
  // Size factor `bai` (0 becomes 1), angle `ang`; `cod` outside -7 to 11
  // becomes -3.
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);

  // Circle, arc, text, dimension and solid output. Dropped: radii of at most
  // 1e-10, flatness `h` near 0, coinciding corners, empty texts.
  void S_Circle(double x, double y, double r);
  // Start and end angle, flatness `h` (1 circular), tilt `ka`: see TJwwEntArc.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  // Text `m` at (x1, y1); (x2, y2) is its direction as a vector, not a second
  // point, and must not be (0, 0). `no` selects the command: 1 "cv", 2 "cs",
  // 3 "cr", 4 "co", 5 "cp", 6 "ct", 7 "ck", 8 "cz", 9 "c2", else "ch"
  // (jwwgaibu::kTextCv ... kTextC2, kTextCh). A text
  // of nothing but blanks and control characters is dropped. A line break
  // in `m` (CR LF, CR, LF) is sent as one blank, so that the text stays one
  // line of the file. Size and colour come from S_Mjs, S_Mbs and S_Font.
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  // Dimension line from (lx1, ly1) to (lx2, ly2), its text placed as for
  // S_Text (line breaks sent as blanks); a blank `m` is replaced by the
  // line's length.
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  // Corner solids in the colour last chosen (S_Col, or S_SCol for RGB). A
  // four-corner solid with two corners in one place becomes a triangle, or
  // nothing when opposite corners meet.
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  // Circular solids: centre, radius, flatness, tilt, then two angles. `cod`
  // must be 0, 5, 100 or -1 for SolidC, 0 or 100 for SolidD; the inner
  // radius `ri` of SolidO and SolidG must lie between 0 and `r`.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // Attributes of appended entities: the same state the S_ setters use (so
  // S_Init resets them, all but A_Attr), with the same `mode` and fallbacks, but nothing
  // is sent and layer group and layer are not range-tested. A_Col, A_Mjs
  // and A_PCol leave the chosen colour's RGB in aCol, A_SCol and A_SColRGB
  // in aSCol. A_SCol does not select colour 10: appended solids keep their
  // RGB only under A_Col(10, 0).
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mjs(const jwwgaibu::TextKind& k) {
    A_Mjs(k.kind, k.width, k.height, k.spacing, k.colour, k.mode);
  }
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // Appending entities to the model, with the current attributes; they join
  // the arrays and EntNo after what was read and reach the file only through
  // re-emission (S_EntAll, S_EntAllp). The checks are those of the matching
  // S_ command, so what is accepted here is never dropped when written;
  // A_Arc takes a flatness of 0 as 1 where S_Arc drops the arc.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);

  // Read-only views of the held entities, as many as their counts say (the
  // arrays themselves are longer by the chunk rule). Order() lists every
  // entity in the order it entered the model, as kind `yn` and index `no`.
  std::span<const TJwwEntNo> Order() const;
  std::span<const TJwwEntLine> Lines() const;
  std::span<const TJwwEntCircle> Circles() const;
  std::span<const TJwwEntArc> Arcs() const;
  std::span<const TJwwEntText> Texts() const;
  std::span<const TJwwEntPnt> Points() const;
  std::span<const TJwwEntMark> Marks() const;
  std::span<const TJwwEntDim> Dims() const;
  std::span<const TJwwEntBlk> Blocks() const;
  std::span<const TJwwEntSld2> Solids2() const;
  std::span<const TJwwEntSld3> Solids3() const;
  std::span<const TJwwEntSld4> Solids4() const;
  std::span<const TJwwEntSldC> SolidsC() const;
  std::span<const TJwwEntSldC> SolidsE() const;
  std::span<const TJwwEntSldD> SolidsO() const;
  std::span<const TJwwEntSldD> SolidsG() const;

  // Re-emission of every held entity in EntNo order. The host erases the
  // entities it handed over before drawing the answer, so a tool re-emits
  // every one that must stay. a1..a8 override layer group, layer, colour,
  // line type, width, text colour, text option and solid RGB for all
  // entities; -1 (for a1, a2 anything outside 0..15) keeps each entity's own.
  // S_EntAllp writes the file's polylines as polylines. Both write "bz"
  // first when the file held it and end on CurLGrp and CurLay; block
  // references are never written (SaveTempFileReporting counts them).
  // jwwgaibu::Reemit in exchange/Transform.h writes transformed copies too.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);
  // The same with the overrides named; Overrides{} keeps every entity's own.
  void S_EntAll(const jwwgaibu::Overrides& a) {
    S_EntAll(a.group, a.layer, a.colour, a.lineType, a.width, a.textColour, a.textOption,
             a.solidRgb);
  }
  void S_EntAllp(const jwwgaibu::Overrides& a) {
    S_EntAllp(a.group, a.layer, a.colour, a.lineType, a.width, a.textColour, a.textOption,
              a.solidRgb);
  }

 private:
  // One entity's emitter each, by kind; re-emission calls them.
  void S_EntLine(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntCirc(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  bool S_EntPLine(int32_t no, int32_t pos, int32_t& openCrv, int32_t a1, int32_t a2, int32_t a3,
                  int32_t a4, int32_t a5);
  void S_EntText(int32_t no, int32_t a1, int32_t a2, int32_t a6, int32_t a7);
  void S_EntPnt(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntDim(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7);
  void S_EntSld2(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5);
  void S_EntSld3(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSld4(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldC(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldE(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5);
  void S_EntSldO(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldG(int32_t no, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  // The entities of S_EntAll and S_EntAllp, without their first and last
  // lines; true when Esc stopped them.
  bool EmitInOrder(const jwwgaibu::Overrides& a);
  bool EmitKeepingPolylines(const jwwgaibu::Overrides& a);

 private:
  friend struct JwwReader;         // the line reader's command effects
  friend struct TJGdataInternals;  // the library's own helpers outside the class

  // Reads one line of the exchange file; gives the dispatch row it reached
  // (0 for a line with no token; rows as in exchange/Dispatch.h).
  int32_t ParseLine(const std::u16string& line);

  void AddEntNo(int32_t kind, int32_t index);
  void GetCurAttr(TJwwEntAttr& att);

  int32_t ConvCol(int32_t n);
  int32_t ConvLtp(int32_t n);
  int32_t ColToRGB(int32_t col);
};
