package pellavo;

/**
	The lesson a movie shows, as JSON in the movie's own binary-data tag. The
	build compiles each kind of movie once around this placeholder and then
	writes every lesson's data into a copy of it, so one compile serves all
	the lessons of a kind and every lesson stays a single file.
**/
@:file("placeholder-entry.json")
class EntryBytes extends flash.utils.ByteArray {}

class Entry {
	public static function load():Dynamic {
		var bytes = new EntryBytes();
		bytes.position = 0;
		return haxe.Json.parse(bytes.readUTFBytes(bytes.length));
	}
}
