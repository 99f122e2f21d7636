// JwwGaibu: the exchange with the host CAD program through JWC_TEMP.TXT.
//
// One TJGdata models one external-transform exchange: what the host wrote
// (header settings, layers, current attributes, indicated points, entities in
// file order), the running attribute state shared by reader, writer and
// appending, and the output buffer of drawing commands written back at the end.
#pragma once

#include <array>
#include <cstdint>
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
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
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

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  // 0 "ch", 1 "cv", 2 "cs", 3 "cr", 4 "co", 5 "cp", 6 "ct", 7 "ck", 8 "cz", 9 "c2"
  int32_t cc = 0;
  int32_t cn = 0;  // 1 to 10: an entry of Mojisyu; otherwise explicit sizes
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string fo;
  std::u16string st;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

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

class TJGdata {
 private:
  // Running attribute state: while reading, the attributes in force at the
  // current line; while writing, the attributes last sent (a true flag forces
  // the next send); while appending, the attributes of appended entities.
  bool w_FlgLGrp = true;
  bool w_FlgLay = true;
  bool w_FlgCol = true;
  bool w_FlgLtp = true;
  bool w_FlgWid = true;
  bool w_FlgMjs = true;
  bool w_FlgMbs = true;
  bool w_FlgFont = true;
  bool w_FlgPCol = true;
  bool w_FlgSCol = true;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 1;
  int32_t w_SlCol = 0;

 public:
  // Header values.
  bool MojiCode = false;  // the exchange file was UTF-8 with its mark; the answer is too
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 1189.0;
  double ZumenYsize = 841.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // entries 1 to 10; slot 0 unused
  std::array<int32_t, 357> RGB{};         // slots 1 to 356; slot 0 unused; DataInit keeps them
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;

  // Attributes current in the host, from the first line naming each.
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
  std::vector<TJwwIndPoint> IPoints;  // 100 slots; slot k is point number k
  int32_t IPointN = 0;
  bool WidF = false;                     // the file stated a width; only then does S_Wid write
  std::vector<int32_t> LGrpStat;         // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<int32_t> LayStat;          // 256, index group * 16 + layer
  std::vector<std::u16string> LayName;   // 256

  // Entity store. Each vector's size() is the chunked storage length; the
  // count beside it is the valid extent.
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

  TJGdata();           // Create
  virtual ~TJGdata();  // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // Lifecycle and output buffer.
  void DataInit();
  void DataFree();
  void StopJwwGaibu();
  // True when `fn` holds the whole answer. False when it could not be
  // written; `fn` is then deleted, or left as it was where that fails too.
  // Throws nothing.
  bool SaveTempFile(const std::u16string& fn);
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  void S_Init();
  void SendMem(const std::u16string& s);

  // Reading.
  // True when the file was found and read.
  bool OpenTempFile(const std::u16string& fn);

  // Attribute output.
  void S_Comment(const std::u16string& s);
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // Line, polyline, point and mark output.
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLine();
  void S_PLineReset();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);

  // Circle, arc, text, dimension and solid output.
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // Attributes of appended entities.
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // Appending entities.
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

 private:
  friend struct JwwReader;  // the line reader's command effects
  friend struct TJGdataTestAccess;

  // Reads one line of the exchange file; gives the dispatch row it reached
  // (0 for a line with no token, 43 for one that fits no command).
  int32_t ParseLine(const std::u16string& line);

  void AddEntNo(int32_t kind, int32_t index);
  void GetCurAttr(TJwwEntAttr& att);

  // Registers a new entity of `kind` in EntNo, grows its array by the chunk
  // rule and gives the new record with its attributes from the running state.
  template <class T>
  T& NewEnt(int32_t kind, std::vector<T>& arr, int32_t& n);

  // The text part shared by texts and dimensions: attributes, text kind and
  // its sizes and colour, font. Coordinates and the text itself are the
  // caller's.
  void FillText(TJwwEntText& t, int32_t no);

  int32_t ConvCol(int32_t n);
  int32_t ConvLtp(int32_t n);
  int32_t ColToRGB(int32_t col);

  // Value rules shared by the attribute output and the appending setters.
  int32_t NormWid(int32_t wid) const;
  void NormMjs(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col, int32_t mode);
  const std::u16string& NormFont(const std::u16string& fnt) const;
};
