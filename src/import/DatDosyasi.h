#pragma once
// Reading an optical reader's data file: its encoding, its end and its lines, in pieces, so a
// file of any size is never held whole.
//
// Encoding. A file that begins with the UTF-8 byte-order mark, or that is valid UTF-8 and
// holds a character beyond ASCII, is read as UTF-8; every other file as Windows-1254, one
// character per byte. Either way a position of a line counts characters, so a Turkish letter
// takes one column whichever way it was written. A file is refused, naming its first such
// line, when
//   - it is read as UTF-8 (it has the mark) but is not valid UTF-8, or it holds a character
//     outside the Basic Multilingual Plane (it would take two positions);
//   - it has no mark and mixes the two: a line is valid UTF-8 with a character beyond ASCII
//     while another holds bytes that are not UTF-8 (two readers' files joined, a line retyped).
//     Neither reading gets every line right, so the first line that is not UTF-8 is named;
//   - it is read as UTF-8 and ends inside a letter (a copy cut short): the reason says so, not
//     that the encodings are mixed;
//   - it is read as Windows-1254 and holds a byte that code page leaves undefined (0x81,
//     0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E): it is then neither text of the reader nor UTF-8;
//   - it holds a NUL byte, which no text file of the reader has (a UTF-16 file, a workbook or
//     some other binary file picked by mistake).
//
// End. The old DOS end-of-file mark (0x1A) at the end of a file, with nothing after it but
// further marks and line ends, ends the file there. Lines end with CR LF, LF or CR; an empty
// line counts, and so does a last line without a line end.
//
// Characters. Every control character of a line (a tab, any byte below 0x20, DEL, a C1
// control of a UTF-8 file) is read as a blank, so the line keeps its positions and a stray
// tab inside a name is stored as a blank.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace DatDosyasi {

enum class Kodlama { Cp1254, Utf8 };

// What one look at the whole file found.
struct Bilgi
{
    Kodlama kodlama = Kodlama::Cp1254;
    bool bom = false;    // the file begins with the UTF-8 byte-order mark
    qint64 boyut = 0;    // bytes of the file
    qint64 veriSonu = 0; // bytes that hold lines: the end-of-file mark and what follows it left out
    int satirSayisi = 0; // lines up to veriSonu
    // A character other than a blank, a control character or the byte-order mark: without one
    // every line reads as blanks and the file holds no sheet.
    bool icerikVar = false;
    // The lines holding such a character: the most sheets the file can give (a line of blanks is
    // none), what the run makes room for.
    int icerikliSatir = 0;
    int hataliSatir = 0; // the first line that makes the file unreadable (1-based); 0 = none
    QString hataNedeni;  // why, in plain Turkish; empty when hataliSatir is 0
    // The file ends inside a letter (its last bytes begin a UTF-8 character they do not finish):
    // a copy cut short, not a matter of encoding.
    bool kesik = false;
};

// Columns watched while Incele reads a file, so that a caller who needs a field or two of every
// line reads the file once: the character each line holds there, as Okuyucu gives the line (in
// the file's encoding, up to its end, a control character read as a blank), counted per
// character for the visible ASCII characters ('!' to '~'). Lines longer than `enUzun` characters
// (those Okuyucu flags with the same limit) are not counted. Valid when the file is not refused.
//
// A second column is counted together with the first: per visible ASCII character there, the
// lines that hold it, by the character they hold at the first column (0 when it holds none
// there: a blank, a control character, a letter beyond ASCII, or the line ends before it).
struct Sutun
{
    int konum = 0;  // the column, from 1; 0 watches nothing
    int enUzun = 0; // Okuyucu's limit
    std::array<int, 128> sayi{};
    int ikinciKonum = 0; // the second column, from 1; 0 watches none
    // 128 x 128, filled only when a second column is watched.
    std::vector<int> ikinciSayi;

    // Lines holding `ikinci` at the second column and `ilk` at the first (0 for none).
    int ikisi(char16_t ikinci, char16_t ilk) const
    {
        return ikinciSayi.empty() || ikinci >= 128 || ilk >= 128 ? 0 : ikinciSayi[size_t(ikinci) * 128 + ilk];
    }
};

// Reads the whole file once, in pieces; `ilerleme` (may be empty) hears the bytes read so far
// (bilgi.satirSayisi then holds the line ends read so far) and answers false to stop. False when the file
// cannot be read or the reading was stopped
// (`durduruldu` then true). `sutun` (may be null) is filled on the same reading.
bool Incele(const QString &yol, Bilgi &bilgi, const std::function<bool(qint64)> &ilerleme = {},
            bool *durduruldu = nullptr, Sutun *sutun = nullptr);

// The lines of a file looked at with Incele, in its encoding, up to its end.
class Okuyucu
{
public:
    // A line longer than `enUzun` characters is given cut after enUzun + 1 characters and
    // flagged; the rest of it is skipped without being kept.
    bool ac(const QString &yol, const Bilgi &bilgi, int enUzun);
    // The next line without its line end; false after the last one or when a read fails
    // (okumaHatasi() then tells).
    bool satir(QString &satir, bool *uzun = nullptr);
    bool okumaHatasi() const { return m_hata; }
    // Bytes read so far.
    qint64 okunan() const { return m_okunan; }

private:
    bool doldur();
    QFile m_dosya;
    Kodlama m_kodlama = Kodlama::Cp1254;
    qint64 m_kalan = 0; // bytes left up to the end of the data
    qint64 m_okunan = 0;
    QByteArray m_tampon;
    qsizetype m_konum = 0;
    QByteArray m_satir;
    qsizetype m_enFazlaBayt = 0;
    int m_enUzun = 0;
    bool m_lfAtla = false;
    bool m_hata = false;
};

// The first line of a reader file as the import reads it; "" when the file cannot be read,
// is empty or is refused.
QString IlkSatir(const QString &yol);

// The sentence that refuses a file, naming the file and the line.
QString RedMetni(const QString &yol, const Bilgi &bilgi);

} // namespace DatDosyasi
