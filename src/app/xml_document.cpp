#include "app/xml_document.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/data_paths.h"

namespace xml {

namespace {

const xmlChar* toXml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string fromXml(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

xmlNodePtr toNode(void* node) { return static_cast<xmlNodePtr>(node); }

}  // namespace

// Owns the tree. Nodes the program takes out of the tree are kept until the
// tree goes, because a NodeList snapshot may still point at them.
class DocumentData {
 public:
  explicit DocumentData(xmlDocPtr document) : document_(document) {}
  ~DocumentData() {
    for (xmlNodePtr node : detached_) {
      xmlFreeNode(node);
    }
    xmlFreeDoc(document_);
  }
  DocumentData(const DocumentData&) = delete;
  DocumentData& operator=(const DocumentData&) = delete;

  xmlDocPtr document() const { return document_; }

  void replace(xmlNodePtr old, xmlNodePtr replacement) {
    detached_.reserve(detached_.size() + 1);
    xmlReplaceNode(old, replacement);
    detached_.push_back(old);
  }

 private:
  xmlDocPtr document_;
  std::vector<xmlNodePtr> detached_;
};

namespace {

// ---------------------------------------------------------------------------
// Load failures

// Everything the first failure of a parse leaves for its message.
struct ParseFailure {
  bool failed = false;
  std::string reason;
  int line = 0;
  std::string encoding;  // the decoder the parser was using, empty for UTF-8
};

XmlError loadError(const std::string& reason, int line, const std::string& sourceLine) {
  return XmlError(reason + "\nLine: " + std::to_string(line) + "\n" + sourceLine);
}

// The reason is one line of the message, whatever libxml2 puts in it.
std::string trimmedReason(const char* message) {
  std::string reason = message == nullptr ? std::string("Unknown XML error") : std::string(message);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
    reason.pop_back();
  }
  for (char& c : reason) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return reason;
}

std::string decoderName(xmlParserCtxtPtr context) {
  if (context != nullptr && context->input != nullptr && context->input->buf != nullptr &&
      context->input->buf->encoder != nullptr && context->input->buf->encoder->name != nullptr) {
    return context->input->buf->encoder->name;
  }
  return {};
}

// The first failure is the cause and later ones are its echoes, but a failed
// character conversion is reported without a position: the parser's next
// error then tells where it was.
void recordFailure(ParseFailure& failure, std::string reason, int line, xmlParserCtxtPtr context) {
  if (failure.failed) {
    if (failure.line == 0 && line > 0) {
      failure.line = line;
      failure.encoding = decoderName(context);
    }
    return;
  }
  failure.failed = true;
  failure.reason = std::move(reason);
  failure.line = line;
  failure.encoding = decoderName(context);
}

ParseFailure& failureOf(xmlParserCtxtPtr context) {
  return *static_cast<ParseFailure*>(context->_private);
}

void onParserError(void* userData, xmlErrorPtr error) {
  if (error == nullptr || error->level < XML_ERR_ERROR) {
    return;
  }
  auto* context = static_cast<xmlParserCtxtPtr>(userData);  // SAX2 user data is the context
  recordFailure(failureOf(context), trimmedReason(error->message), error->line, context);
}

// Errors libxml2 raises without a parser context (a failed character
// conversion, say) would otherwise go to the process-wide handler and stderr.
void onContextlessError(void* failure, xmlErrorPtr error) {
  if (error == nullptr || error->level < XML_ERR_ERROR) {
    return;
  }
  recordFailure(*static_cast<ParseFailure*>(failure), trimmedReason(error->message), error->line,
                nullptr);
}

void ignoreGenericError(void*, const char*, ...) {}

// Routes libxml2's process-wide error output into failure for one call and puts
// the previous handlers back afterwards.
class ScopedErrorCapture {
 public:
  explicit ScopedErrorCapture(ParseFailure& failure)
      : structured_(xmlStructuredError),
        structuredContext_(xmlStructuredErrorContext),
        generic_(xmlGenericError),
        genericContext_(xmlGenericErrorContext) {
    xmlSetStructuredErrorFunc(&failure, onContextlessError);
    xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
  }
  ~ScopedErrorCapture() {
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
    xmlSetGenericErrorFunc(genericContext_, generic_);
  }
  ScopedErrorCapture(const ScopedErrorCapture&) = delete;
  ScopedErrorCapture& operator=(const ScopedErrorCapture&) = delete;

 private:
  xmlStructuredErrorFunc structured_;
  void* structuredContext_;
  xmlGenericErrorFunc generic_;
  void* genericContext_;
};

// A document type with declarations or an external identifier is where entity
// expansion bombs and external entities come from; a bare <!DOCTYPE root>
// declares nothing and may pass. libxml2 reports the name and identifiers
// before it reads the internal subset, so the parse stops before any of it.
void onDocumentType(void* userData, const xmlChar* name, const xmlChar* externalId,
                    const xmlChar* systemId) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  const bool hasInternalSubset =
      context->input != nullptr && context->input->cur != nullptr && *context->input->cur == '[';
  if (externalId != nullptr || systemId != nullptr || hasInternalSubset) {
    recordFailure(failureOf(context),
                  "Document type declarations with an internal subset or an external "
                  "identifier are not allowed",
                  context->input != nullptr ? context->input->line : 0, context);
    xmlStopParser(context);
    return;
  }
  xmlSAX2InternalSubset(userData, name, externalId, systemId);
}

// Second guard: no entity is ever declared, whatever path led here.
void onEntityDeclaration(void* userData, const xmlChar*, int, const xmlChar*, const xmlChar*,
                         xmlChar*) {
  auto* context = static_cast<xmlParserCtxtPtr>(userData);
  recordFailure(failureOf(context), "Entity declarations are not allowed",
                context->input != nullptr ? context->input->line : 0, context);
  xmlStopParser(context);
}

// Converts bytes to UTF-8, putting U+FFFD for each byte that does not decode.
std::string decodeToUtf8(std::string_view bytes, const std::string& encoding) {
  const std::string from = encoding.empty() ? std::string("UTF-8") : encoding;
  iconv_t converter = iconv_open("UTF-8", from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    converter = iconv_open("UTF-8", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      return {};
    }
  }
  std::string text;
  char buffer[4096];
  char* input = const_cast<char*>(bytes.data());
  std::size_t inputLeft = bytes.size();
  while (inputLeft > 0) {
    char* output = buffer;
    std::size_t outputLeft = sizeof buffer;
    const std::size_t result = iconv(converter, &input, &inputLeft, &output, &outputLeft);
    const int error = errno;
    text.append(buffer, static_cast<std::size_t>(output - buffer));
    if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
      text += "\xEF\xBF\xBD";
      ++input;
      --inputLeft;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(converter);
  return text;
}

// The first 40 characters of line number line (from 1) of the source, in UTF-8.
std::string sourceLineStart(std::string_view bytes, int line, const std::string& encoding) {
  if (line < 1) {
    return {};
  }
  constexpr std::size_t Characters = 40;
  // Only UTF-8 and the Chinese multi-byte encodings keep '\n' a byte of its
  // own; anything else is decoded first.
  const bool splitRawBytes = encoding.empty() || encoding == "GB2312" || encoding == "GBK" ||
                             encoding == "GB18030";
  std::string decoded;
  std::string_view text = bytes;
  if (!splitRawBytes) {
    decoded = decodeToUtf8(bytes, encoding);
    text = decoded;
  }
  std::size_t start = 0;
  for (int current = 1; current < line; ++current) {
    start = text.find('\n', start);
    if (start == std::string_view::npos) {
      return {};
    }
    ++start;
  }
  std::string_view lineText = text.substr(start);
  lineText = lineText.substr(0, lineText.find_first_of("\r\n"));
  std::string result = splitRawBytes ? decodeToUtf8(lineText, encoding) : std::string(lineText);
  if (result.starts_with("\xEF\xBB\xBF")) {
    result.erase(0, 3);
  }
  std::size_t characters = 0;
  for (std::size_t at = 0; at < result.size(); ++at) {
    const bool startsCharacter = (static_cast<unsigned char>(result[at]) & 0xC0u) != 0x80u;
    if (startsCharacter && ++characters > Characters) {
      result.resize(at);
      break;
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Reading

std::string tooLargeReason() {
  return "The document is larger than " + std::to_string(MaxDocumentBytes) + " bytes";
}

[[noreturn]] void throwFileError(const std::filesystem::path& path, int error) {
  throw loadError("Cannot open file \"" + path.string() + "\". " + std::strerror(error), 0, "");
}

std::string readWholeFile(const std::filesystem::path& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    throwFileError(path, errno);
  }
  struct Closer {
    int file;
    ~Closer() { ::close(file); }
  } closer{file};

  struct stat status {};
  if (::fstat(file, &status) != 0) {
    throwFileError(path, errno);
  }
  if (S_ISDIR(status.st_mode)) {
    throwFileError(path, EISDIR);
  }
  if (status.st_size > 0 && static_cast<std::size_t>(status.st_size) > MaxDocumentBytes) {
    throw loadError(tooLargeReason(), 0, "");
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      throwFileError(path, errno);
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > MaxDocumentBytes) {  // a file that grew after fstat
      throw loadError(tooLargeReason(), 0, "");
    }
  }
  return bytes;
}

bool isXmlBlank(const xmlChar* text) {
  for (; text != nullptr && *text != 0; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') {
      return false;
    }
  }
  return true;
}

// Indentation between elements is layout, not content. xml:space="preserve"
// keeps it, as the XML recommendation asks.
void removeBlankText(xmlNodePtr element) {
  const bool preserve = xmlNodeGetSpacePreserve(element) == 1;
  for (xmlNodePtr child = element->children; child != nullptr;) {
    const xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE && !preserve && isXmlBlank(child->content)) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    } else if (child->type == XML_ELEMENT_NODE) {
      removeBlankText(child);  // depth is bounded by libxml2's nesting limit
    }
    child = next;
  }
}

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct DocDeleter {
  void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};

std::shared_ptr<DocumentData> parseDocument(std::string_view bytes) {
  if (bytes.size() > MaxDocumentBytes) {
    throw loadError(tooLargeReason(), 0, "");
  }
  ParseFailure failure;
  const ScopedErrorCapture capture(failure);
  const std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
  if (!context || context->sax == nullptr) {
    throw std::bad_alloc();
  }
  context->_private = &failure;
  context->sax->serror = onParserError;
  context->sax->internalSubset = onDocumentType;
  context->sax->entityDecl = onEntityDeclaration;

  // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: entities stay
  // unexpanded, no external subset is fetched, and libxml2 keeps its limits.
  // XML_PARSE_NOBLANKS spares building most indentation nodes at all;
  // removeBlankText catches the ones its heuristics keep.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
  std::unique_ptr<xmlDoc, DocDeleter> document(
      xmlCtxtReadMemory(context.get(), bytes.empty() ? "" : bytes.data(),
                        static_cast<int>(bytes.size()), nullptr, nullptr, options));
  if (failure.failed || !document || xmlDocGetRootElement(document.get()) == nullptr) {
    if (!failure.failed) {
      const xmlError* last = xmlCtxtGetLastError(context.get());
      recordFailure(failure, trimmedReason(last != nullptr ? last->message : nullptr),
                    last != nullptr ? last->line : 0, nullptr);
    }
    throw loadError(failure.reason, failure.line,
                    sourceLineStart(bytes, failure.line, failure.encoding));
  }
  removeBlankText(xmlDocGetRootElement(document.get()));
  return std::make_shared<DocumentData>(document.release());
}

// ---------------------------------------------------------------------------
// Nodes

[[noreturn]] void throwNoSingleTextNode() {
  throw XmlError("Element does not contain a single text node");
}

xmlNodePtr requireNode(void* node) {
  if (node == nullptr) {
    throw XmlError("The node is empty");
  }
  return toNode(node);
}

bool isTextLike(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

void requireValidText(const std::string& text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  int left = static_cast<int>(text.size());
  while (left > 0) {
    int length = left;
    const int character = xmlGetUTF8Char(at, &length);
    if (character < 0 || !xmlIsChar(static_cast<unsigned int>(character))) {
      throw XmlError("Text contains a character that XML cannot hold");
    }
    at += length;
    left -= length;
  }
}

}  // namespace

Node::Node(std::shared_ptr<DocumentData> document, void* node)
    : document_(std::move(document)), node_(node) {}

bool Node::isElement() const {
  return node_ != nullptr && toNode(node_)->type == XML_ELEMENT_NODE;
}

std::string Node::name() const {
  if (node_ == nullptr) {
    return {};
  }
  const xmlNode* node = toNode(node_);
  switch (node->type) {
    case XML_ELEMENT_NODE:
      if (node->ns != nullptr && node->ns->prefix != nullptr) {
        return fromXml(node->ns->prefix) + ":" + fromXml(node->name);
      }
      return fromXml(node->name);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    default:
      return fromXml(node->name);  // a processing instruction's target
  }
}

NodeList Node::childNodes() const {
  std::vector<void*> children;
  if (node_ != nullptr) {
    for (xmlNodePtr child = toNode(node_)->children; child != nullptr; child = child->next) {
      children.push_back(child);
    }
  }
  return NodeList(document_, std::move(children));
}

Node Node::child(const std::string& name) {
  const xmlNodePtr node = requireNode(node_);
  for (xmlNodePtr candidate = node->children; candidate != nullptr; candidate = candidate->next) {
    if (candidate->type == XML_ELEMENT_NODE && Node(nullptr, candidate).name() == name) {
      return Node(document_, candidate);
    }
  }
  if (node->type != XML_ELEMENT_NODE) {
    throw XmlError("Cannot add element \"" + name + "\" to a node of type " + this->name());
  }
  if (xmlValidateName(toXml(name), 0) != 0) {
    throw XmlError("\"" + name + "\" is not a valid element name");
  }
  const xmlNodePtr created = xmlNewDocNode(node->doc, nullptr, toXml(name), nullptr);
  if (created == nullptr) {
    throw std::bad_alloc();
  }
  xmlAddChild(node, created);
  return Node(document_, created);
}

std::string Node::text() const {
  const xmlNode* node = requireNode(node_);
  if (node->type != XML_ELEMENT_NODE) {
    return fromXml(node->content);
  }
  const xmlNode* first = node->children;
  if (first == nullptr) {
    return {};
  }
  if (first->next != nullptr || !isTextLike(first)) {
    throwNoSingleTextNode();
  }
  return fromXml(first->content);
}

void Node::setText(const std::string& text) {
  const xmlNodePtr node = requireNode(node_);
  requireValidText(text);
  if (node->type == XML_TEXT_NODE) {
    xmlNodeSetContent(node, toXml(text));  // a text node takes it literally
    return;
  }
  if (node->type != XML_ELEMENT_NODE) {
    throw XmlError("Cannot set the text of a node of type " + name());
  }
  const xmlNodePtr first = node->children;
  if (first != nullptr && (first->next != nullptr || !isTextLike(first))) {
    throwNoSingleTextNode();
  }
  if (first != nullptr && first->type == XML_TEXT_NODE) {
    xmlNodeSetContent(first, toXml(text));
    return;
  }
  if (first == nullptr && text.empty()) {
    return;  // stays an empty element, as a reload would see it
  }
  // A CDATA section is replaced rather than edited: the new text could hold
  // "]]>", which a CDATA section cannot.
  const xmlNodePtr replacement = xmlNewDocText(node->doc, toXml(text));
  if (replacement == nullptr) {
    throw std::bad_alloc();
  }
  if (first == nullptr) {
    xmlAddChild(node, replacement);
  } else {
    document_->replace(first, replacement);
  }
}

NodeList::NodeList(std::shared_ptr<DocumentData> document, std::vector<void*> nodes)
    : document_(std::move(document)), nodes_(std::move(nodes)) {}

Node NodeList::at(long long index) const {
  if (index < 0 || static_cast<unsigned long long>(index) >= nodes_.size()) {
    throwListIndexError(index);
  }
  return Node(document_, nodes_[static_cast<std::size_t>(index)]);
}

Document::Document() = default;
Document::~Document() = default;

void Document::loadFromFile(const std::filesystem::path& path) {
  data_ = parseDocument(readWholeFile(path));
}

void Document::loadFromBytes(std::string_view bytes) { data_ = parseDocument(bytes); }

bool Document::isOpen() const { return data_ != nullptr; }

Node Document::documentElement() const {
  if (!data_) {
    throw XmlError("No XML document is open");
  }
  return Node(data_, xmlDocGetRootElement(data_->document()));
}

std::string Document::saveToBytes() const {
  if (!data_) {
    throw XmlError("No XML document is open");
  }
  ParseFailure failure;
  const ScopedErrorCapture capture(failure);
  xmlDocPtr document = data_->document();
  xmlChar* bytes = nullptr;
  int size = 0;
  // Without a named encoding libxml2 would write ASCII with character
  // references; a document that declares none is UTF-8.
  const char* encoding =
      document->encoding != nullptr ? reinterpret_cast<const char*>(document->encoding) : "UTF-8";
  xmlDocDumpFormatMemoryEnc(document, &bytes, &size, encoding, 1);
  const std::unique_ptr<xmlChar, void (*)(xmlChar*)> owned(bytes, [](xmlChar* p) { xmlFree(p); });
  if (bytes == nullptr || size < 0) {
    throw XmlError("Cannot write the document in the encoding " + this->encoding() +
                   (failure.failed ? ": " + failure.reason : std::string()));
  }
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

void Document::saveToFile(const std::filesystem::path& path) const {
  writeFileAtomically(path, saveToBytes());
}

std::string Document::encoding() const {
  if (!data_) {
    return {};
  }
  const xmlChar* declared = data_->document()->encoding;
  return declared != nullptr ? fromXml(declared) : std::string("UTF-8");
}

}  // namespace xml
