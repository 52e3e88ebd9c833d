#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_text.h"

// The program's XML document over libxml2: the settings file and the
// catalogues. Texts in and out are UTF-8; files are decoded and written in the
// encoding their XML declaration names. Whitespace-only text between elements
// is not a node; comments and processing instructions are.
namespace xml {

class DocumentData;  // owns the libxml2 tree; shared by every Node into it

class XmlError : public AppError {
 public:
  using AppError::AppError;
};

class NodeList;

class Node {
 public:
  Node() = default;
  Node(std::shared_ptr<DocumentData> document, void* node);

  bool isNull() const { return node_ == nullptr; }
  bool isElement() const;
  std::string name() const;

  // The child nodes in document order, addressable by position in O(1).
  NodeList childNodes() const;

  // The first child element with exactly this name. A missing one is created
  // empty as the last child (in memory only; the file changes only on save).
  Node child(const std::string& name);

  // Empty for an empty element, the text of a single text or CDATA child,
  // else throws "Element does not contain a single text node".
  std::string text() const;
  // Replaces the single text node, or adds the first one to an empty element.
  void setText(const std::string& text);

 private:
  std::shared_ptr<DocumentData> document_;
  void* node_ = nullptr;  // xmlNode*, kept opaque so callers need no libxml2
};

class NodeList {
 public:
  NodeList() = default;
  NodeList(std::shared_ptr<DocumentData> document, std::vector<void*> nodes);

  std::size_t count() const { return nodes_.size(); }
  // Throws "List index out of bounds (%d)" for a missing position.
  Node at(long long index) const;

 private:
  std::shared_ptr<DocumentData> document_;
  std::vector<void*> nodes_;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Reads the whole file and replaces the open document. On failure the
  // previous document stays open and XmlError carries the parser's reason,
  // "\nLine: " and the line number, "\n" and the first 40 characters of the
  // offending source line.
  void loadFromFile(const std::filesystem::path& path);
  void loadFromBytes(std::string_view bytes);

  bool isOpen() const;
  Node documentElement() const;  // throws XmlError when nothing is open

  // Writes the whole document in the encoding it declares, atomically.
  void saveToFile(const std::filesystem::path& path) const;
  // The bytes saveToFile writes.
  std::string saveToBytes() const;
  std::string encoding() const;

 private:
  std::shared_ptr<DocumentData> data_;
};

// Largest file the layer reads; anything bigger is refused before parsing.
inline constexpr std::size_t MaxDocumentBytes = std::size_t{64} * 1024 * 1024;

}  // namespace xml
