import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.media.Sound;
import flash.media.SoundChannel;
import flash.media.SoundTransform;
import flash.net.URLRequest;

/**
	The background music: plays the track named by `musicadd`, a file beside
	this movie, over and over, at the volume `musicdaxiao` (0 to 100) on the
	channel `shengdao` (0 both, 1 left, 2 right). No track, no sound. A track
	that cannot be loaded is silence too: music is never worth an error box.
**/
class MusicMovie {
	public static inline var DEFAULT_VOLUME = 60;

	static var sound:Sound;
	static var channel:SoundChannel;
	static var transform:SoundTransform;

	static function main() {
		var parameters:Dynamic = flash.Lib.current.loaderInfo.parameters;
		var track = trackAddress(parameters.musicadd);
		if (track == null)
			return;
		transform = new SoundTransform(volume(parameters.musicdaxiao) / 100, pan(parameters.shengdao));
		sound = new Sound();
		sound.addEventListener(IOErrorEvent.IO_ERROR, function(_) {});
		sound.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) {});
		// The tracks are small local files: play once the whole file is in.
		sound.addEventListener(Event.COMPLETE, function(_) start());
		sound.load(new URLRequest(track));
	}

	static function start():Void {
		channel = sound.play(0, 9999, transform);
		// When the loops run out (after hours), begin again.
		if (channel != null)
			channel.addEventListener(Event.SOUND_COMPLETE, function(_) start());
	}

	/**
		The track's address relative to this movie, or null for silence. A
		file name may hold characters that mean something in an address.
	**/
	public static function trackAddress(value:Dynamic):String {
		if (value == null)
			return null;
		var name = StringTools.trim(Std.string(value));
		if (name == "")
			return null;
		return name.split("%").join("%25").split("#").join("%23").split("?").join("%3F");
	}

	/** Volume in percent; anything that is not a plain number means the default. **/
	public static function volume(value:Dynamic):Float {
		var text = value == null ? "" : StringTools.trim(Std.string(value));
		if (!~/^-?[0-9]+(\.[0-9]+)?$/.match(text))
			return DEFAULT_VOLUME;
		var number = Std.parseFloat(text);
		return number < 0 ? 0 : (number > 100 ? 100 : number);
	}

	/** Channel 1 is the left speaker, 2 the right; anything else both. **/
	public static function pan(value:Dynamic):Float {
		var text = value == null ? "" : StringTools.trim(Std.string(value));
		return text == "1" ? -1 : (text == "2" ? 1 : 0);
	}
}
