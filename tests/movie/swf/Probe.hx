// A test movie that tells the page what it received and did, through
// ExternalInterface.call("pellavoProbe", what, detail). Its flashvar "mode"
// picks the behaviour:
//   animate  a box moves for 90 frames (3 s at 30 fps), then everything stops
//   loop     a box moves for ever
//   still    a box is drawn once
//   load     loads the text file named by "file" (relative) and reports it
//   sound    a still box and the mp3 named by "file" (relative) playing once
//   text     "text" in a device font ("_sans"), black, 100 pixels high
// Every mode first reports its flashvars as JSON, and offers the callback
// frames() that answers how many frames it has run.
import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.external.ExternalInterface;
import flash.media.Sound;
import flash.net.URLLoader;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFormat;
import flash.Lib;

class Probe {
  static var frames = 0;

  static function report(what:String, detail:String) {
    if (ExternalInterface.available) {
      ExternalInterface.call("pellavoProbe", what, detail);
    }
  }

  static function main() {
    var parameters:Dynamic = Lib.current.loaderInfo.parameters;
    var received:Dynamic = {};
    for (name in Reflect.fields(parameters)) {
      Reflect.setField(received, name, Std.string(Reflect.field(parameters, name)));
    }
    if (ExternalInterface.available) {
      ExternalInterface.addCallback("frames", function() return frames);
    }
    report("params", haxe.Json.stringify(received));

    var box = new Sprite();
    box.graphics.beginFill(0x0000FF);
    box.graphics.drawRect(0, 0, 40, 40);
    box.graphics.endFill();
    Lib.current.addChild(box);

    var mode:String = Reflect.field(parameters, "mode");
    var file:String = Reflect.field(parameters, "file");
    Lib.current.addEventListener(Event.ENTER_FRAME, function(_) {
      frames++;
      switch (mode) {
        case "animate":
          if (frames <= 90) {
            box.x = frames * 3;
          }
          if (frames == 90) {
            report("ended", "");
          }
        case "loop":
          box.x = (frames * 3) % 300;
        default:
      }
    });

    switch (mode) {
      case "text":
        var field = new TextField();
        field.defaultTextFormat = new TextFormat("_sans", 100, 0x000000);
        field.width = 400;
        field.height = 300;
        field.y = 60;
        field.text = Reflect.field(parameters, "text");
        Lib.current.addChild(field);
        report("text", field.text);
      case "load":
        var loader = new URLLoader();
        loader.addEventListener(Event.COMPLETE, function(_) report("loaded", Std.string(loader.data)));
        loader.addEventListener(IOErrorEvent.IO_ERROR, function(_) report("failed", "io"));
        loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, function(_) report("failed", "security"));
        try {
          loader.load(new URLRequest(file));
        } catch (error:Dynamic) {
          report("failed", "thrown");
        }
      case "sound":
        var sound = new Sound();
        sound.addEventListener(IOErrorEvent.IO_ERROR, function(_) report("failed", "io"));
        sound.load(new URLRequest(file));
        var channel = sound.play();
        if (channel != null) {
          channel.addEventListener(Event.SOUND_COMPLETE, function(_) report("sound", "complete"));
        }
      default:
    }
  }
}
