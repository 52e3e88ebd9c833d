/*
 * Tests xml::Document with its Node and NodeList views: loading from bytes and files, the text of
 * load failures, and reading and saving in the declared encoding. It also covers how the tree is
 * presented, the rules for leaf text, and how long lists stay usable. Most tests are tables of
 * rows. Helpers build inputs such as repeated text and ASCII as UTF-16LE, and turn a thrown
 * XmlError into its message so whole messages can be compared.
 */
#include "app/xml_document.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every refused DOCTYPE form, whether it declares entities or elements or names an external
// identifier, gives this one reason; only a bare DOCTYPE loads.
constexpr const char* DoctypeRefused =
    "Document type declarations with an internal subset or an external identifier are not "
    "allowed";

// Owns a uniquely named folder under the system temporary directory and removes it with everything
// inside when destroyed; copying is deleted so exactly one owner removes it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "xml_document_test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer with the generated name, which is why pattern is a
    // mutable string and is read back afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

void writeBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // anything reads the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> folderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) {
    result += text;
  }
  return result;
}

// ASCII text as UTF-16LE with a byte order mark.
std::string utf16le(const std::string& ascii) {
  // FF FE is the UTF-16LE byte order mark; each ASCII byte is then followed by a zero high byte.
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// The message of the XmlError the action throws.
std::string xmlErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const xml::XmlError& error) {
    return error.what();
  }
  // A marker is returned instead of throwing, so a missing error shows up as a plain mismatch in
  // EXPECT_EQ.
  return "<no XmlError>";
}

std::string loadErrorOf(const std::string& bytes) {
  xml::Document document;
  return xmlErrorOf([&] { document.loadFromBytes(bytes); });
}

// Load failures have three lines: the reason, "Line: " with the line number, and the start of the
// source line where the failure was found.
std::string expectedLoadError(const std::string& reason, int line, const std::string& source) {
  return reason + "\nLine: " + std::to_string(line) + "\n" + source;
}

std::vector<std::string> childNames(const xml::Node& node) {
  std::vector<std::string> names;
  const xml::NodeList children = node.childNodes();
  for (std::size_t i = 0; i < children.count(); ++i) {
    names.push_back(children.at(static_cast<long long>(i)).name());
  }
  return names;
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentLoad, FailureMessagesGiveReasonLineAndSourceStart) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"tag mismatch", "<?xml version=\"1.0\"?>\n<root>\n  <a>x</b>\n</root>\n",
       expectedLoadError("Opening and ending tag mismatch: a line 3 and b", 3, "  <a>x</b>")},
      {"source cut at 40 characters, not bytes", "<r>\n<t>" + repeat("汉", 45) + "</u></r>",
       expectedLoadError("Opening and ending tag mismatch: t line 2 and u", 2,
                         "<t>" + repeat("汉", 37))},
      {"CRLF line ends", "<r>\r\n<a>\r\n</b>\r\n",
       expectedLoadError("Opening and ending tag mismatch: a line 2 and b", 3, "</b>")},
      {"GB2312 source shown in UTF-8",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r>\n<t>\xBA\xBA\xD7\xD6 & </t></r>\n",
       expectedLoadError("xmlParseEntityRef: no name", 3, "<t>汉字 & </t></r>")},
      {"bytes GB2312 cannot decode",
       "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<r>\n<t>\xBA\xBA</t>\n<t>\xBA\xFF\xD7\xD6</t></r>",
       expectedLoadError("input conversion failed due to input error, bytes 0xBA 0xFF 0xD7 0xD6", 4,
                         "<t>\uFFFD\uFFFD字</t></r>")},
      {"bytes that are not UTF-8", "<r>\n<t>\xBA\xBA</t></r>",
       expectedLoadError("Input is not proper UTF-8, indicate encoding ! Bytes: 0xBA 0xBA 0x3C 0x2F",
                         2, "<t>\uFFFD\uFFFD</t></r>")},
      {"UTF-16 source decoded",
       utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>\n<a>x</b></r>"),
       expectedLoadError("Opening and ending tag mismatch: a line 3 and b", 3, "<a>x</b></r>")},
      {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"KLINGON\"?><r/>",
       expectedLoadError("Unsupported encoding KLINGON", 1,
                         "<?xml version=\"1.0\" encoding=\"KLINGON\"?>")},
      {"empty document", "", expectedLoadError("Document is empty", 1, "")},
      {"undeclared entity", "<r>&foo;</r>",
       expectedLoadError("Entity 'foo' not defined", 1, "<r>&foo;</r>")},
      {"two root elements", "<r/>\n<r/>",
       expectedLoadError("Extra content at the end of the document", 2, "<r/>")},
      {"billion laughs",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
       " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
       " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
       "]>\n<lolz>&lol3;</lolz>\n",
       expectedLoadError(DoctypeRefused, 2, "<!DOCTYPE lolz [")},
      {"external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
       expectedLoadError(DoctypeRefused, 1,
                         "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///")},
      {"external subset", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://example.com/r.dtd\">\n<r/>",
       expectedLoadError(DoctypeRefused, 2, "<!DOCTYPE r SYSTEM \"http://example.com/r")},
      {"public identifier", "<!DOCTYPE r PUBLIC \"-//X//DTD R//EN\" \"r.dtd\"><r/>",
       expectedLoadError(DoctypeRefused, 1, "<!DOCTYPE r PUBLIC \"-//X//DTD R//EN\" \"r.")},
      {"internal subset without entities", "<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>",
       expectedLoadError(DoctypeRefused, 1, "<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(loadErrorOf(row.bytes), row.expected);
  }
}

TEST(XmlDocumentLoad, BareDoctypeIsAccepted) {
  xml::Document document;
  // A DOCTYPE with only a name declares nothing, so it loads like any other document.
  document.loadFromBytes("<!DOCTYPE r>\n<r><a>1</a></r>");
  EXPECT_EQ(document.documentElement().child("a").text(), "1");
}

TEST(XmlDocumentLoad, FileFailuresKeepTheMessageShape) {
  const TempFolder folder;
  const fs::path missing = folder / "config.xml";
  const fs::path oversized = folder / "big.xml";
  writeBytes(oversized, "<r/>");
  fs::resize_file(oversized, xml::MaxDocumentBytes + 1);  // sparse: no real 64 MB written

  xml::Document document;
  // File failures report "Line: 0" and an empty source line, keeping the three-line shape of parse
  // failures.
  EXPECT_EQ(xmlErrorOf([&] { document.loadFromFile(missing); }),
            "Cannot open file \"" + missing.string() + "\". No such file or directory\nLine: 0\n");
  EXPECT_EQ(xmlErrorOf([&] { document.loadFromFile(folder.path()); }),
            "Cannot open file \"" + folder.path().string() + "\". Is a directory\nLine: 0\n");
  EXPECT_EQ(xmlErrorOf([&] { document.loadFromFile(oversized); }),
            "The document is larger than 67108864 bytes\nLine: 0\n");
  // The size limit also holds for bytes and is checked before parsing: spaces alone would
  // otherwise fail as an empty document.
  EXPECT_EQ(loadErrorOf(std::string(xml::MaxDocumentBytes + 1, ' ')),
            "The document is larger than 67108864 bytes\nLine: 0\n");
  // After nothing but failures the document has no tree, and documentElement throws XmlError
  // instead of returning an empty node.
  EXPECT_FALSE(document.isOpen());
  EXPECT_THROW(document.documentElement(), xml::XmlError);
}

TEST(XmlDocumentLoad, FailedLoadKeepsThePreviousDocument) {
  const TempFolder folder;
  xml::Document document;
  document.loadFromBytes("<r><title>old</title></r>");
  // Three kinds of failure: an unclosed root, a refused DOCTYPE and a missing file; after each,
  // the earlier tree must still answer.
  const std::vector<std::function<void()>> failures = {
      [&] { document.loadFromBytes("<r><title>new</title>"); },
      [&] { document.loadFromBytes("<!DOCTYPE r [<!ENTITY e \"x\">]><r><title>&e;</title></r>"); },
      [&] { document.loadFromFile(folder / "missing.xml"); },
  };
  for (const auto& fail : failures) {
    EXPECT_THROW(fail(), xml::XmlError);
    EXPECT_EQ(document.documentElement().child("title").text(), "old");
  }
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentEncoding, ReadsByTheDeclaration) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string encoding;
    std::string text;
  };
  // encoding() reports the name as declared, keeping its case, and reports UTF-8 when there is no
  // declaration or only a UTF-8 byte order mark.
  const std::vector<Row> rows = {
      {"GB2312", "<?xml version=\"1.0\" encoding=\"GB2312\"?><r><t>\xBA\xBA\xD7\xD6</t></r>",
       "GB2312", "汉字"},
      {"GBK beyond GB2312", "<?xml version=\"1.0\" encoding=\"GBK\"?><r><t>\x9D\x68</t></r>", "GBK",
       "漢"},
      {"GB18030 four-byte forms",
       "<?xml version=\"1.0\" encoding=\"GB18030\"?><r><t>\x81\x39\xEE\x39\x94\x39\xFC\x36</t></r>",
       "GB18030", "㐀😀"},
      {"lower-case name", "<?xml version=\"1.0\" encoding=\"gb2312\"?><r><t>\xD6\xD0</t></r>",
       "gb2312", "中"},
      {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><t>汉字</t></r>", "UTF-8",
       "汉字"},
      {"no declaration", "<r><t>汉字</t></r>", "UTF-8", "汉字"},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF<r><t>汉字</t></r>", "UTF-8", "汉字"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    xml::Document document;
    document.loadFromBytes(row.bytes);
    EXPECT_EQ(document.encoding(), row.encoding);
    EXPECT_EQ(document.documentElement().child("t").text(), row.text);
  }
}

TEST(XmlDocumentEncoding, SavesInTheDeclaredEncoding) {
  struct Row {
    const char* name;
    std::string declaration;  // the file's first line
    std::string saved;        // the first line after the save
    std::string newText;
    std::string bytesOnDisk;  // the new text as the file must hold it
  };
  const std::string gb2312 = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
  // A GB2312 file keeps its declaration, and a character GB2312 lacks is written as a numeric
  // character reference. A file with no declaration is saved as UTF-8, with a declaration added.
  const std::vector<Row> rows = {
      {"GB2312", gb2312, gb2312, "学习", "\xD1\xA7\xCF\xB0"},
      {"GB2312 without the character", gb2312, gb2312, "漢", "&#28450;"},
      {"GBK", "<?xml version=\"1.0\" encoding=\"GBK\"?>",
       "<?xml version=\"1.0\" encoding=\"GBK\"?>", "漢", "\x9D\x68"},
      {"GB18030", "<?xml version=\"1.0\" encoding=\"GB18030\"?>",
       "<?xml version=\"1.0\" encoding=\"GB18030\"?>", "㐀", "\x81\x39\xEE\x39"},
      {"no declaration", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "学习", "学习"},
  };
  const TempFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = folder / "config.xml";
    // The comment before t checks that saving keeps other nodes; after the reload it is child 0.
    writeBytes(path, row.declaration + "\n<r><!-- note --><t>x</t></r>\n");
    xml::Document document;
    document.loadFromFile(path);
    document.documentElement().child("t").setText(row.newText);
    document.saveToFile(path);

    const std::string saved = readBytes(path);
    // Compares the first line plus its line feed, so the declaration must be followed directly by
    // a newline.
    EXPECT_EQ(saved.substr(0, row.saved.size() + 1), row.saved + "\n");
    EXPECT_NE(saved.find("<t>" + row.bytesOnDisk + "</t>"), std::string::npos) << saved;
    // Where the disk form differs from the UTF-8 text, those UTF-8 bytes must not appear in the
    // file at all.
    if (row.bytesOnDisk != row.newText) {
      EXPECT_EQ(saved.find(row.newText), std::string::npos) << "UTF-8 bytes on disk";
    }
    document.loadFromFile(path);
    EXPECT_EQ(document.documentElement().child("t").text(), row.newText);
    EXPECT_EQ(document.documentElement().childNodes().at(0).text(), " note ");
  }
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentTree, WhitespaceIsNoNodeButCommentsAndInstructionsAre) {
  xml::Document document;
  // Whitespace-only text between elements is dropped, but xml:space="preserve" keeps the two
  // blanks inside kept.
  document.loadFromBytes(
      "<r>\n  <!-- group 0 moved down -->\n  <music>\n    <a>1</a>\n  </music>\n"
      "  <?app hint?>\n  <progress/>\n  <kept xml:space=\"preserve\">  </kept>\n</r>\n");
  const xml::Node root = document.documentElement();
  // A comment is named #comment and a processing instruction by its target, while elements keep
  // their tag names.
  EXPECT_EQ(childNames(root),
            (std::vector<std::string>{"#comment", "music", "app", "progress", "kept"}));
  EXPECT_EQ(childNames(root.childNodes().at(1)), std::vector<std::string>{"a"});
  EXPECT_TRUE(root.childNodes().at(1).isElement());
  EXPECT_FALSE(root.childNodes().at(0).isElement());
  EXPECT_EQ(root.childNodes().at(4).text(), "  ");
}

TEST(XmlDocumentTree, MissingPositionRaisesListIndexError) {
  xml::Document document;
  document.loadFromBytes("<r><a/><b/></r>");
  const xml::NodeList children = document.documentElement().childNodes();
  EXPECT_EQ(children.at(1).name(), "b");
  // Past the end, negative and very large indexes all raise AppError, with the index itself in the
  // message.
  for (const long long index : {2LL, -1LL, 1000000LL}) {
    try {
      children.at(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const AppError& error) {
      EXPECT_EQ(std::string(error.what()),
                "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  // A default NodeList is empty, so even index 0 is out of bounds.
  EXPECT_THROW(xml::NodeList().at(0), AppError);
}

TEST(XmlDocumentTree, ChildIsTheFirstExactMatchOrANewLastElement) {
  xml::Document document;
  document.loadFromBytes("<e><Title>T</Title><!--x--><title>one</title><title>two</title></e>");
  xml::Node entry = document.documentElement();
  // Lookup is case-sensitive and takes the first exact match, so "title" passes over "Title" and
  // finds "one", not "two".
  EXPECT_EQ(entry.child("title").text(), "one");
  EXPECT_EQ(entry.child("Title").text(), "T");

  // TITLE has no exact match, so a new empty element is appended last; the second call finds it
  // and adds nothing, which keeps the count at 5.
  xml::Node created = entry.child("TITLE");
  EXPECT_EQ(created.text(), "");
  EXPECT_EQ(childNames(entry),
            (std::vector<std::string>{"Title", "#comment", "title", "title", "TITLE"}));
  entry.child("TITLE");
  EXPECT_EQ(entry.childNodes().count(), 5u);

  xml::Node comment = entry.childNodes().at(1);
  // Asking a comment for a child, or asking for a name that is not a valid XML name, throws
  // XmlError.
  EXPECT_THROW(comment.child("a"), xml::XmlError);
  EXPECT_THROW(entry.child("no good"), xml::XmlError);
}

TEST(XmlDocumentTree, CreatedChildReachesTheFileOnlyOnSave) {
  const TempFolder folder;
  const fs::path path = folder / "config.xml";
  const std::string original =
      "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<c>\n <m/>\n <p><wx>all.xml</wx></p>\n</c>\n";
  writeBytes(path, original);
  {
    xml::Document document;
    document.loadFromFile(path);
    EXPECT_EQ(document.documentElement().childNodes().at(1).child("xzi").text(), "");
  }
  EXPECT_EQ(readBytes(path), original);

  xml::Document document;
  document.loadFromFile(path);
  // Whitespace is no node, so index 1 of c is p; xzi is created after wx and filled before the
  // save.
  document.documentElement().childNodes().at(1).child("xzi").setText("字");
  document.saveToFile(path);
  document.loadFromFile(path);
  xml::Node progress = document.documentElement().childNodes().at(1);
  EXPECT_EQ(childNames(progress), (std::vector<std::string>{"wx", "xzi"}));
  EXPECT_EQ(progress.child("xzi").text(), "字");
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentText, ReadsOnlyEmptyOrSingleTextLeaves) {
  constexpr const char* NotSingle = "Element does not contain a single text node";
  struct Row {
    const char* leaf;
    std::string expected;  // the text, or the error message
  };
  // Whitespace-only text reads as empty, but blanks beside other text stay. CDATA and character
  // references read as their characters. Anything beyond a single text or CDATA node is refused,
  // including text with a comment and text mixed with CDATA.
  const std::vector<Row> rows = {
      {"<l/>", ""},
      {"<l></l>", ""},
      {"<l>abc</l>", "abc"},
      {"<l> 12</l>", " 12"},
      {"<l>  </l>", ""},
      {"<l><![CDATA[a<b]]></l>", "a<b"},
      {"<l>a &amp; b &#x6C49;</l>", "a & b 汉"},
      {"<l><x/></l>", NotSingle},
      {"<l>a<!--c--></l>", NotSingle},
      {"<l>a<x/>b</l>", NotSingle},
      {"<l><![CDATA[a]]>b</l>", NotSingle},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.leaf);
    xml::Document document;
    document.loadFromBytes(std::string("<r>") + row.leaf + "</r>");
    const xml::Node leaf = document.documentElement().child("l");
    std::string text;
    try {
      text = leaf.text();
    } catch (const xml::XmlError& error) {
      text = error.what();
    }
    EXPECT_EQ(text, row.expected);
  }
}

TEST(XmlDocumentText, SetTextReplacesOrAddsTheSingleTextNode) {
  constexpr const char* NotSingle = "Element does not contain a single text node";
  struct Row {
    const char* leaf;
    std::string newText;
    std::string error;  // empty when the set succeeds
  };
  // setText also replaces a CDATA node. Markup characters and "]]>" must come back unchanged after
  // a save and reload. A control character, or a byte that is not valid UTF-8, is refused.
  const std::vector<Row> rows = {
      {"<l>old</l>", "new", ""},
      {"<l/>", "7", ""},
      {"<l>old</l>", "", ""},
      {"<l><![CDATA[x]]></l>", "a]]>b", ""},
      {"<l>x</l>", "<&>\"' &amp;", ""},
      {"<l>x</l>", "汉字", ""},
      {"<l><x/></l>", "t", NotSingle},
      {"<l>a<!--c--></l>", "t", NotSingle},
      {"<l>x</l>", "bad\x01", "Text contains a character that XML cannot hold"},
      {"<l>x</l>", "bad\xFF", "Text contains a character that XML cannot hold"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.leaf) + " := " + row.newText);
    xml::Document document;
    const std::string source = std::string("<r>") + row.leaf + "</r>";
    document.loadFromBytes(source);
    xml::Node leaf = document.documentElement().child("l");
    if (!row.error.empty()) {
      EXPECT_EQ(xmlErrorOf([&] { leaf.setText(row.newText); }), row.error);
      xml::Document unchanged;
      unchanged.loadFromBytes(source);
      // A refused set must leave the tree as loaded: its saved bytes equal those of a fresh load
      // of the same source.
      EXPECT_EQ(document.saveToBytes(), unchanged.saveToBytes());
      continue;
    }
    leaf.setText(row.newText);
    EXPECT_EQ(leaf.text(), row.newText);
    document.loadFromBytes(document.saveToBytes());
    EXPECT_EQ(document.documentElement().child("l").text(), row.newText);
    // The root still has one child after the reload, so setText neither added nor lost a node.
    EXPECT_EQ(document.documentElement().childNodes().count(), 1u);
  }
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentSave, KeepsEverythingTheProgramDidNotChange) {
  const TempFolder folder;
  const fs::path path = folder / "config.xml";
  writeBytes(path,
             "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
             "<?xml-stylesheet href=\"a.css\"?>\n"
             "<!-- shipped with the data folder -->\n"
             "<config version=\"3\" xmlns:x=\"urn:x\">\n"
             "  <!-- music first -->\n"
             "  <sound volume=\"high\"><music>a.mp3</music><x:extra>keep</x:extra></sound>\n"
             "  <progress>\n"
             "    <wx>all.xml</wx><xp>3</xp><bg a=\"1\">1</bg><xzi><![CDATA[\xBA\xBA]]></xzi>\n"
             "    <?note later?>\n"
             "  </progress>\n"
             "  <tail>\xD7\xD6</tail>\n"
             "</config>\n");
  xml::Document document;
  document.loadFromFile(path);
  // Index 2 passes over the leading comment and sound to reach progress.
  document.documentElement().childNodes().at(2).child("xp").setText("12");
  document.saveToFile(path);

  const std::string saved = readBytes(path);
  // Everything untouched must come back byte for byte: the prolog instruction and comment,
  // attributes, the namespace declaration, and the GB2312 bytes inside CDATA and tail.
  for (const std::string& kept :
       {std::string("<?xml-stylesheet href=\"a.css\"?>"),
        std::string("<!-- shipped with the data folder -->"),
        std::string(" version=\"3\""), std::string(" xmlns:x=\"urn:x\""),
        std::string("<!-- music first -->"),
        std::string("<sound volume=\"high\">"), std::string("<x:extra>keep</x:extra>"),
        std::string("<bg a=\"1\">1</bg>"), std::string("<xzi><![CDATA[\xBA\xBA]]></xzi>"),
        std::string("<?note later?>"), std::string("<tail>\xD7\xD6</tail>"),
        std::string("<xp>12</xp>")}) {
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
  }
  document.loadFromFile(path);
  const xml::Node root = document.documentElement();
  // After the reload the comment inside the root is child 0, while the prolog's instruction and
  // comment lie outside the root.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"#comment", "sound", "progress", "tail"}));
  EXPECT_EQ(childNames(root.childNodes().at(2)),
            (std::vector<std::string>{"wx", "xp", "bg", "xzi", "note"}));
  EXPECT_EQ(root.childNodes().at(2).child("xzi").text(), "汉");
}

TEST(XmlDocumentSave, FailedSaveLeavesTheOldFile) {
  const TempFolder folder;
  const fs::path path = folder / "config.xml";
  const std::string original = "<c><p><bg>0</bg></p></c>";
  writeBytes(path, original);
  xml::Document document;
  document.loadFromFile(path);
  // 4096 characters make the saved document far larger than the size limit set below, so the save
  // is cut off part way.
  document.documentElement().childNodes().at(0).child("bg").setText(repeat("1", 4096));

  // The write stops half way: the process may not grow a file past 64 bytes.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  // With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of ending
  // the process.
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = previous;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(document.saveToFile(path), AppError);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousSignal);

  EXPECT_EQ(readBytes(path), original);
  // Only config.xml remains, so the half-written temporary file was removed.
  EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"config.xml"});

  EXPECT_THROW(document.saveToFile(folder / "missing" / "config.xml"), AppError);
  // A save into a missing folder fails without creating that folder.
  EXPECT_FALSE(fs::exists(folder / "missing"));

  // geteuid is 0 for root, whom file permissions do not stop, so the read-only case runs only for
  // other users.
  if (::geteuid() != 0) {  // permissions do not stop root
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_THROW(document.saveToFile(path), AppError);
    EXPECT_EQ(readBytes(path), original);
  }
}

// ---------------------------------------------------------------------------

TEST(XmlDocumentLifetime, NodeListOutlivesReloadsAndTheDocument) {
  auto document = std::make_unique<xml::Document>();
  document->loadFromBytes("<w><e><title>一</title></e><e><title>二</title></e></w>");
  // The list, taken before the reload, must keep the old tree usable after the reload and even
  // after the document is destroyed.
  const xml::NodeList entries = document->documentElement().childNodes();

  document->loadFromBytes("<w><e><title>三</title></e></w>");
  EXPECT_EQ(entries.count(), 2u);
  EXPECT_EQ(entries.at(1).child("title").text(), "二");
  EXPECT_EQ(document->documentElement().childNodes().count(), 1u);

  document.reset();
  xml::Node entry = entries.at(0);
  EXPECT_EQ(entry.child("title").text(), "一");
  // child creates bx in the old tree and setText fills it; reading through the list again sees the
  // value, so list and node share one tree.
  entry.child("bx").setText("b1");
  EXPECT_EQ(entries.at(0).child("bx").text(), "b1");
}

TEST(XmlDocumentLifetime, ReplacedCdataStaysReadableThroughAnOldList) {
  xml::Document document;
  document.loadFromBytes("<r><l><![CDATA[old]]></l></r>");
  xml::Node leaf = document.documentElement().child("l");
  const xml::NodeList before = leaf.childNodes();
  leaf.setText("new");
  // The old list still holds the replaced CDATA node, which keeps its text, while the leaf itself
  // now reads the new text.
  EXPECT_EQ(before.at(0).text(), "old");
  EXPECT_EQ(leaf.text(), "new");
}

}  // namespace
