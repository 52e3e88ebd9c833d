import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;
import pellavo.Clock;
import pellavo.Entry;
import pellavo.Paint;
import pellavo.Reader;
import pellavo.Ui;

/**
	One sound of the pinyin alphabet: the letter large, how it is said (an
	initial with its reading vowel, a final or a whole syllable with its four
	tones), and three characters that use it. Each part comes in turn; a
	click shows them all.
**/
class PinyinMovie {
	static function main() {
		new PinyinMovie(Entry.load());
	}

	var stage:Sprite;
	var accent:Int;
	var steps:Array<Void->Void> = [];
	var shown:Array<Sprite> = [];
	var ended = false;

	function new(data:Dynamic) {
		stage = new Sprite();
		flash.Lib.current.addChild(stage);
		Ui.backdrop(stage, 0xF6F3FF, 0xDCD5F7);
		var kind:String = data.kind;
		accent = kind == "initial" ? 0x2F6FD0 : (kind == "syllable" ? 0x2E8B57 : 0xD2452F);

		var tag = new Sprite();
		var label = Ui.text(data.group, 24, 0xFFFFFF);
		tag.graphics.beginFill(accent);
		tag.graphics.drawRoundRect(0, 0, label.width + 36, 44, 44, 44);
		tag.graphics.endFill();
		label.x = 18;
		label.y = (44 - label.height) / 2;
		tag.addChild(label);
		tag.x = 28;
		tag.y = 24;
		stage.addChild(tag);

		var big = new Sprite();
		Ui.paintCard(big, 260, 190, 0xFFFFFF, accent);
		var letter = Ui.text(data.symbol, 130, accent);
		letter.x = (260 - letter.width) / 2;
		letter.y = (190 - letter.height) / 2 - 6;
		big.addChild(letter);
		var bigHolder = place(big, 260, 190, Ui.WIDTH / 2, 170);
		steps.push(function() pop(bigHolder, 0.5));

		var sounds:Array<String> = kind == "initial" ? [data.say] : data.tones;
		var soundTexts:Array<TextField> = [];
		var width = 110.0;
		var left = Ui.WIDTH / 2 - (sounds.length * width + (sounds.length - 1) * 18) / 2;
		for (i in 0...sounds.length) {
			var card = new Sprite();
			Ui.paintCard(card, width, 84, 0xFFFFFF, 0xB9AEE6);
			var t = Ui.text(sounds[i], 46, Ui.INK);
			t.x = (width - t.width) / 2;
			t.y = (84 - t.height) / 2;
			card.addChild(t);
			var holder = place(card, width, 84, left + i * (width + 18) + width / 2, 342);
			soundTexts.push(t);
			steps.push(function() {
				for (other in soundTexts)
					Ui.recolor(other, Ui.INK);
				Ui.recolor(t, accent);
				pop(holder, 0.35);
			});
		}

		var examples:Array<Dynamic> = data.examples;
		var exWidth = 150.0;
		var exLeft = Ui.WIDTH / 2 - (examples.length * exWidth + (examples.length - 1) * 30) / 2;
		for (i in 0...examples.length) {
			var card = new Sprite();
			Ui.paintCard(card, exWidth, 150, 0xFFFDF6, 0xE8C98F);
			var py = Ui.text(examples[i].p, 28, Reader.PY_INK);
			py.x = (exWidth - py.width) / 2;
			py.y = 14;
			card.addChild(py);
			var ch = Ui.text(examples[i].t, 70, Ui.INK);
			ch.x = (exWidth - ch.width) / 2;
			ch.y = 48;
			card.addChild(ch);
			var holder = place(card, exWidth, 150, exLeft + i * (exWidth + 30) + exWidth / 2, 495);
			steps.push(function() pop(holder, 0.4));
		}
		flash.Lib.current.stage.addEventListener(MouseEvent.CLICK, skip);
		Clock.after(0.4, next);
	}

	/** Puts a card, hidden for now, in a holder at its centre so it can grow from there. **/
	function place(card:Sprite, w:Float, h:Float, cx:Float, cy:Float):Sprite {
		var holder = new Sprite();
		card.x = -w / 2;
		card.y = -h / 2;
		holder.addChild(card);
		holder.x = cx;
		holder.y = cy;
		holder.visible = false;
		stage.addChild(holder);
		shown.push(holder);
		return holder;
	}

	function next():Void {
		if (steps.length == 0) {
			end();
			return;
		}
		steps.shift()();
		Clock.after(0.9, next);
	}

	/** Shows a part with a small bounce. **/
	function pop(s:Sprite, seconds:Float):Void {
		s.visible = true;
		Clock.animate(seconds, function(t) s.scaleX = s.scaleY = Clock.ease(t) + Math.sin(t * Math.PI) * 0.12);
	}

	function skip(_:MouseEvent):Void {
		if (ended)
			return;
		Clock.clear();
		for (s in shown) {
			s.visible = true;
			s.scaleX = s.scaleY = 1;
		}
		steps = [];
		end();
	}

	function end():Void {
		if (ended)
			return;
		ended = true;
		flash.Lib.current.stage.removeEventListener(MouseEvent.CLICK, skip);
		var mark = new Shape();
		Paint.star(mark.graphics, 0, 0, 22, accent);
		mark.x = Ui.WIDTH - 46;
		mark.y = Ui.HEIGHT - 40;
		stage.addChild(mark);
	}
}
