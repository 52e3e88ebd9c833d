import flash.display.Sprite;
import flash.events.MouseEvent;
import pellavo.Clock;
import pellavo.Entry;
import pellavo.Reader;
import pellavo.Ruby;
import pellavo.Scenes;
import pellavo.Ui;

/**
	A nursery rhyme: a little moving picture above, the rhyme with pinyin
	below, read along line by line. The picture keeps moving a few seconds
	after the last line and then comes to rest.
**/
class RhymeMovie {
	static function main() {
		new RhymeMovie(Entry.load());
	}

	static inline var ACCENT = 0xE0603A;
	static inline var SCENE_HEIGHT = 190;

	var reader:Reader;
	var scene:Float->Void;
	var sceneTime = 0.0;
	var sceneStops = false;
	var ended = false;

	function new(data:Dynamic) {
		var stage = new Sprite();
		flash.Lib.current.addChild(stage);
		Ui.backdrop(stage, 0xFFFDF5, 0xFFE9C7);
		Ui.centered(stage, data.titlePinyin, 16, Reader.PY_INK, Ui.WIDTH / 2, 16);
		Ui.centered(stage, data.title, 32, Ui.INK, Ui.WIDTH / 2, 46);

		var area = new Sprite();
		area.x = 40;
		area.y = 72;
		stage.addChild(area);
		scene = Scenes.make(data.scene, area, Ui.WIDTH - 80, SCENE_HEIGHT);
		var frame = new flash.display.Shape();
		frame.graphics.beginFill(0);
		frame.graphics.drawRoundRect(0, 0, Ui.WIDTH - 80, SCENE_HEIGHT, 30, 30);
		frame.graphics.endFill();
		frame.x = area.x;
		frame.y = area.y;
		stage.addChild(frame);
		area.mask = frame;
		scene(0);

		var lines = [for (line in (data.lines : Array<Dynamic>)) Ruby.cells(line)];
		var bodyTop = area.y + SCENE_HEIGHT + 8;
		var bodyHeight = Ui.HEIGHT - 8 - bodyTop;
		var rows = Ruby.bestRows(lines, Ui.WIDTH - 60, bodyHeight, 72);
		var m = Ruby.fit(rows, Ui.WIDTH - 60, bodyHeight, 72);
		var y = bodyTop + (bodyHeight - rows.length * m.rowHeight) / 2;
		var drawn:Array<RubyRow> = [];
		for (row in rows) {
			var r = new RubyRow(row, m, Ui.INK, Reader.PY_INK);
			r.x = (Ui.WIDTH - r.rowWidth) / 2;
			r.y = y;
			y += m.rowHeight;
			stage.addChild(r);
			drawn.push(r);
		}
		var pace:Float = data.pace != null ? data.pace : 0.45;
		reader = new Reader(drawn, pace, ACCENT, end);
		flash.Lib.current.stage.addEventListener(MouseEvent.CLICK, skip);
		runScene();
		Clock.after(0.8, function() reader.start());
	}

	/** Moves the picture one second at a time until it is told to stop. **/
	function runScene():Void {
		var from = sceneTime;
		Clock.animate(1.0, function(t) scene(from + t), function() {
			sceneTime = from + 1;
			if (!sceneStops)
				runScene();
		});
	}

	function skip(_:MouseEvent):Void {
		if (ended)
			return;
		Clock.clear();
		reader.showAll();
	}

	function end():Void {
		if (ended)
			return;
		ended = true;
		flash.Lib.current.stage.removeEventListener(MouseEvent.CLICK, skip);
		if (!Clock.busy())
			runScene(); // a click cleared it: let it move a little more
		Clock.after(3.0, function() sceneStops = true);
	}
}
